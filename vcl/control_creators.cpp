// SPDX-License-Identifier: MIT
// One small creator per control kind.
#include <memory>
#include <string>

#include "vcl/ext_ctrls.h"
#include "vcl/form_reader.h"
#include "vcl/std_ctrls.h"

namespace vcl {
namespace {

std::unique_ptr<TControl> CreateEdit(TFormReader& reader, const TDescribedObject& object) {
  auto edit = std::make_unique<TEdit>(&reader.Form());
  for (const TDescribedProperty& property : object.properties) {
    if (reader.ReadControlProperty(*edit, property)) continue;
    if (property.name == "Text") {
      edit->SetText(reader.String(property));
    } else if (property.name == "ReadOnly") {
      edit->SetReadOnly(reader.Bool(property));
    } else if (property.name == "OnChange") {
      edit->OnChange = reader.NotifyHandler(property);
    } else if (property.name == "OnKeyPress") {
      edit->OnKeyPress = reader.KeyPressHandler(property);
    } else {
      reader.UnknownProperty(property, object.className);
    }
  }
  return edit;
}

std::unique_ptr<TControl> CreateCheckBox(TFormReader& reader, const TDescribedObject& object) {
  auto box = std::make_unique<TCheckBox>(&reader.Form());
  for (const TDescribedProperty& property : object.properties) {
    if (reader.ReadControlProperty(*box, property)) continue;
    if (property.name == "Caption") {
      box->SetCaption(reader.String(property));
    } else if (property.name == "Checked") {
      box->SetChecked(reader.Bool(property));
    } else if (property.name == "OnClick") {
      box->OnClick = reader.NotifyHandler(property);
    } else {
      reader.UnknownProperty(property, object.className);
    }
  }
  return box;
}

std::unique_ptr<TControl> CreateLabel(TFormReader& reader, const TDescribedObject& object) {
  auto label = std::make_unique<TLabel>(&reader.Form());
  label->TabStop = false;
  for (const TDescribedProperty& property : object.properties) {
    if (property.name == "TabOrder" || property.name == "TabStop")
      reader.Fail(property.line, "a TLabel takes no focus ('" + property.name + "')");
    if (reader.ReadControlProperty(*label, property)) continue;
    if (property.name == "Caption") {
      label->SetCaption(reader.String(property));
    } else if (property.name == "Hint") {
      label->SetHint(reader.String(property));
    } else if (property.name == "OnDblClick") {
      label->OnDblClick = reader.NotifyHandler(property);
    } else {
      reader.UnknownProperty(property, object.className);
    }
  }
  return label;
}

std::unique_ptr<TControl> CreatePaintBox(TFormReader& reader, const TDescribedObject& object) {
  auto box = std::make_unique<TPaintBox>(&reader.Form());
  for (const TDescribedProperty& property : object.properties) {
    if (property.name == "TabOrder" || property.name == "TabStop")
      reader.Fail(property.line, "a TPaintBox takes no focus ('" + property.name + "')");
    if (reader.ReadControlProperty(*box, property)) continue;
    if (property.name == "OnPaint") {
      box->OnPaint = reader.NotifyHandler(property);
    } else {
      reader.UnknownProperty(property, object.className);
    }
  }
  return box;
}

}  // namespace

TControlCreator FindControlCreator(const std::string& className) {
  if (className == "TEdit") return CreateEdit;
  if (className == "TCheckBox") return CreateCheckBox;
  if (className == "TLabel") return CreateLabel;
  if (className == "TPaintBox") return CreatePaintBox;
  return nullptr;
}

}  // namespace vcl
