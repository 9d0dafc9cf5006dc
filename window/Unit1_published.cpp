// TForm1's published fields and handlers by name, for the description
// reader; the language has no run-time names of members, so they are listed.
#include "conversion/field_rules.h"
#include "window/Unit1.h"

namespace {

template <class Control>
vcl::TPublishedField Field(const char* name, Control*& field) {
  return {name, [&field](vcl::TControl* control) {
            field = dynamic_cast<Control*>(control);
            return field != nullptr;
          }};
}

}  // namespace

vcl::TPublished TForm1::Published(TForm1* form) {
  using vcl::TKeyPressEvent;
  using vcl::TNotifyEvent;
  using vcl::TObject;
  vcl::TPublished published;
  published.className = "TForm1";
  published.fields = {
      Field("Edit1", form->Edit1),         Field("Edit2", form->Edit2), Field("Label1", form->Label1),
      Field("Label2", form->Label2),       Field("CheckBox1", form->CheckBox1),
      Field("Label3", form->Label3),       Field("Label4", form->Label4), Field("Edit3", form->Edit3),
      Field("CheckBox2", form->CheckBox2),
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
  published.loaded = [form] { form->Edit3->SetText(kalvet::DefaultReferenceText()); };
  return published;
}
