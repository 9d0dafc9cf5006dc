// SPDX-License-Identifier: MIT
// TForm1's published fields and handlers by name, for the description
// reader; the language has no run-time names of members, so they are listed.
#include "scales/ruby_reference.h"
#include "sysutils/decimal_separator.h"
#include "window/Unit1.h"

vcl::TPublished TForm1::Published(TForm1* form) {
  using vcl::TKeyPressEvent;
  using vcl::TNotifyEvent;
  using vcl::TObject;
  vcl::TPublished published;
  published.className = "TForm1";
  // Only names and classes here: `form` is not constructed yet, so nothing
  // of it is touched until an event calls a handler.
  published.fields = {
      vcl::PublishedField<vcl::TEdit>("Edit1"),         vcl::PublishedField<vcl::TEdit>("Edit2"),
      vcl::PublishedField<vcl::TLabel>("Label1"),       vcl::PublishedField<vcl::TLabel>("Label2"),
      vcl::PublishedField<vcl::TCheckBox>("CheckBox1"), vcl::PublishedField<vcl::TLabel>("Label3"),
      vcl::PublishedField<vcl::TLabel>("Label4"),       vcl::PublishedField<vcl::TEdit>("Edit3"),
      vcl::PublishedField<vcl::TCheckBox>("CheckBox2"),
  };
  published.methods = {
      {"Edit1Change", TNotifyEvent([form](TObject* s) { form->Edit1Change(s); })},
      {"Edit1KeyPress", TKeyPressEvent([form](TObject* s, char& k) { form->Edit1KeyPress(s, k); })},
      {"CheckBox1Click", TNotifyEvent([form](TObject* s) { form->CheckBox1Click(s); })},
      {"Label3DblClick", TNotifyEvent([form](TObject* s) { form->Label3DblClick(s); })},
      {"CheckBox2Click", TNotifyEvent([form](TObject* s) { form->CheckBox2Click(s); })},
      {"Edit3KeyPress", TKeyPressEvent([form](TObject* s, char& k) { form->Edit3KeyPress(s, k); })},
      {"Edit3Change", TNotifyEvent([form](TObject* s) { form->Edit3Change(s); })},
  };
  // The described reference is "694.3"; where the decimal separator is not
  // '.', the start text is 694.3 written with it, so that it can be read.
  published.loaded = [](vcl::TForm& built) {
    built.FindComponent<vcl::TEdit>("Edit3")->SetText(kalvet::DefaultReferenceText(DecimalSeparator));
  };
  return published;
}
