// SPDX-License-Identifier: MIT
// TFitView's published fields and handlers by name, for the description
// reader.
#include "window/fit_view.h"

vcl::TPublished TFitView::Published(TFitView* form) {
  using vcl::TNotifyEvent;
  using vcl::TObject;
  vcl::TPublished published;
  published.className = "TFitView";
  published.fields = {
      vcl::PublishedField<vcl::TLabel>("Label1"),       vcl::PublishedField<vcl::TLabel>("Label2"),
      vcl::PublishedField<vcl::TLabel>("Label3"),       vcl::PublishedField<vcl::TLabel>("Label4"),
      vcl::PublishedField<vcl::TPaintBox>("PaintBox1"),
  };
  published.methods = {
      {"PaintBox1Paint", TNotifyEvent([form](TObject* s) { form->PaintBox1Paint(s); })},
  };
  return published;
}
