// SPDX-License-Identifier: MIT
#include "vcl/form_reader.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace vcl {

TFormReader::TFormReader(TForm& form, std::string source, const TPublished& published)
    : form_(form), source_(std::move(source)), published_(published) {}

void TFormReader::Fail(int line, const std::string& what) const { DescriptionError(source_, line, what); }

void TFormReader::UnknownProperty(const TDescribedProperty& property, const std::string& className) const {
  Fail(property.line, "unknown property '" + property.name + "' of " + className);
}

long long TFormReader::Int(const TDescribedProperty& property) const {
  if (const auto* number = std::get_if<long long>(&property.value)) return *number;
  Fail(property.line, "'" + property.name + "' needs a number");
}

int TFormReader::SmallInt(const TDescribedProperty& property) const {
  const long long number = Int(property);
  if (number < -100000 || number > 100000) Fail(property.line, "'" + property.name + "' out of range");
  return static_cast<int>(number);
}

std::string TFormReader::String(const TDescribedProperty& property) const {
  if (const auto* text = std::get_if<std::string>(&property.value)) return *text;
  Fail(property.line, "'" + property.name + "' needs a quoted string");
}

std::string TFormReader::Identifier(const TDescribedProperty& property) const {
  if (const auto* identifier = std::get_if<TIdentifier>(&property.value)) return identifier->name;
  Fail(property.line, "'" + property.name + "' needs a name");
}

bool TFormReader::Bool(const TDescribedProperty& property) const {
  const std::string value = Identifier(property);
  if (value == "True") return true;
  if (value == "False") return false;
  Fail(property.line, "'" + property.name + "' needs True or False, not '" + value + "'");
}

TIdentifierSet TFormReader::Set(const TDescribedProperty& property) const {
  if (const auto* set = std::get_if<TIdentifierSet>(&property.value)) return *set;
  Fail(property.line, "'" + property.name + "' needs a set [...]");
}

bool TFormReader::ReadFontProperty(TFont& font, const TDescribedProperty& property) const {
  if (property.name == "Font.Name") {
    font.Name = String(property);
  } else if (property.name == "Font.Height") {
    font.Height = SmallInt(property);
  } else if (property.name == "Font.Charset") {
    const std::string charset = Identifier(property);
    if (charset == "GB2312_CHARSET") {
      font.Charset = TFontCharset::GB2312;
    } else if (charset == "DEFAULT_CHARSET") {
      font.Charset = TFontCharset::Default;
    } else {
      Fail(property.line, "unknown character set '" + charset + "'");
    }
  } else if (property.name == "Font.Color") {
    if (Identifier(property) != "clWindowText") Fail(property.line, "only clWindowText is known as a font colour");
  } else if (property.name == "Font.Style") {
    if (!Set(property).empty()) Fail(property.line, "font styles are not known");
  } else {
    return false;
  }
  return true;
}

bool TFormReader::ReadControlProperty(TControl& control, const TDescribedProperty& property) const {
  if (ReadFontProperty(control.Font, property)) return true;
  if (property.name == "Left") {
    control.Bounds.Left = SmallInt(property);
  } else if (property.name == "Top") {
    control.Bounds.Top = SmallInt(property);
  } else if (property.name == "Width") {
    control.Bounds.Width = SmallInt(property);
  } else if (property.name == "Height") {
    control.Bounds.Height = SmallInt(property);
  } else if (property.name == "AutoSize") {
    control.AutoSize = Bool(property);
  } else if (property.name == "TabOrder") {
    control.TabOrder = SmallInt(property);
  } else if (property.name == "TabStop") {
    control.TabStop = Bool(property);
  } else if (property.name == "Align") {
    const std::string align = Identifier(property);
    if (align == "alNone") {
      control.Align = TAlign::alNone;
    } else if (align == "alTop") {
      control.Align = TAlign::alTop;
    } else if (align == "alBottom") {
      control.Align = TAlign::alBottom;
    } else if (align == "alClient") {
      control.Align = TAlign::alClient;
    } else {
      Fail(property.line, "unknown alignment '" + align + "'");
    }
  } else if (property.name == "ParentFont") {
    // Every control of ours carries its own font.
    if (Bool(property)) Fail(property.line, "ParentFont True is not supported");
  } else {
    return false;
  }
  return true;
}

const TPublishedMethod& TFormReader::Method(const TDescribedProperty& property) const {
  const std::string name = Identifier(property);
  const auto found = std::find_if(published_.methods.begin(), published_.methods.end(),
                                  [&](const TPublishedMethod& method) { return method.name == name; });
  if (found == published_.methods.end())
    Fail(property.line, "unknown handler '" + name + "' of " + published_.className);
  return *found;
}

TNotifyEvent TFormReader::NotifyHandler(const TDescribedProperty& property) const {
  const TPublishedMethod& method = Method(property);
  if (const auto* handler = std::get_if<TNotifyEvent>(&method.handler)) return *handler;
  Fail(property.line, "handler '" + method.name + "' does not fit " + property.name);
}

TKeyPressEvent TFormReader::KeyPressHandler(const TDescribedProperty& property) const {
  const TPublishedMethod& method = Method(property);
  if (const auto* handler = std::get_if<TKeyPressEvent>(&method.handler)) return *handler;
  Fail(property.line, "handler '" + method.name + "' does not fit " + property.name);
}

void TFormReader::ReadFormProperty(const TDescribedProperty& property) {
  TForm::TFormProperties& window = form_.properties_;
  if (ReadFontProperty(window.Font, property)) return;
  const std::string& name = property.name;
  if (name == "Left") {
    window.Left = SmallInt(property);
  } else if (name == "Top") {
    window.Top = SmallInt(property);
  } else if (name == "Width") {
    window.Width = SmallInt(property);
  } else if (name == "Height") {
    window.Height = SmallInt(property);
  } else if (name == "AutoSize") {
    window.AutoSize = Bool(property);
  } else if (name == "Caption") {
    form_.SetCaption(String(property));
  } else if (name == "BorderIcons") {
    window.SystemMenu = window.Minimize = window.Maximize = false;
    for (const std::string& icon : Set(property)) {
      if (icon == "biSystemMenu") {
        window.SystemMenu = true;
      } else if (icon == "biMinimize") {
        window.Minimize = true;
      } else if (icon == "biMaximize") {
        window.Maximize = true;
      } else {
        Fail(property.line, "unknown border icon '" + icon + "'");
      }
    }
  } else if (name == "Color") {
    if (Identifier(property) != "clBtnFace") Fail(property.line, "only clBtnFace is known as a window colour");
  } else if (name == "FormStyle") {
    const std::string style = Identifier(property);
    if (style != "fsStayOnTop" && style != "fsNormal") Fail(property.line, "unknown form style '" + style + "'");
    window.StayOnTop = style == "fsStayOnTop";
  } else if (name == "Position") {
    const std::string position = Identifier(property);
    if (position == "poScreenCenter") {
      window.Position = TPosition::poScreenCenter;
    } else if (position == "poDesigned") {
      window.Position = TPosition::poDesigned;
    } else {
      Fail(property.line, "unknown position '" + position + "'");
    }
  } else if (name == "ShowHint") {
    window.ShowHint = Bool(property);
  } else if (name == "PixelsPerInch") {
    window.PixelsPerInch = SmallInt(property);
    if (window.PixelsPerInch <= 0) Fail(property.line, "PixelsPerInch must be positive");
  } else if (name == "TextHeight") {
    window.TextHeight = SmallInt(property);
    if (window.TextHeight <= 0) Fail(property.line, "TextHeight must be positive");
  } else if (name == "Scaled") {
    window.Scaled = Bool(property);
  } else if (name == "KeyPreview") {
    if (Bool(property)) Fail(property.line, "KeyPreview True is not supported");
  } else {
    UnknownProperty(property, published_.className);
  }
}

void TFormReader::CheckBindingsLast(const TDescribedObject& object) const {
  bool bindingSeen = false;
  for (const TDescribedProperty& property : object.properties) {
    const bool binding = property.name.rfind("On", 0) == 0;
    if (bindingSeen && !binding) Fail(property.line, "property '" + property.name + "' after the event bindings");
    bindingSeen = bindingSeen || binding;
  }
}

void TFormReader::Read(const TDescribedObject& root) {
  if (root.className != published_.className) Fail(root.line, "unknown form class '" + root.className + "'");
  form_.Name = root.name;
  for (const TDescribedProperty& property : root.properties) ReadFormProperty(property);

  std::vector<std::string> matched;
  for (const TDescribedObject& child : root.children) {
    if (!child.children.empty()) Fail(child.children.front().line, "controls inside a control are not supported");
    const TControlCreator create = FindControlCreator(child.className);
    if (create == nullptr) Fail(child.line, "unknown control class '" + child.className + "'");
    const auto field = std::find_if(published_.fields.begin(), published_.fields.end(),
                                    [&](const TPublishedField& f) { return f.name == child.name; });
    if (field == published_.fields.end()) Fail(child.line, "no field '" + child.name + "' in " + published_.className);
    if (std::find(matched.begin(), matched.end(), child.name) != matched.end())
      Fail(child.line, "'" + child.name + "' described twice");
    CheckBindingsLast(child);
    std::unique_ptr<TControl> created = create(*this, child);
    TControl* control = created.get();
    control->Name = child.name;
    form_.controls_.push_back(control);  // the form owns it from here
    created.release();
    if (!field->accepts(control)) Fail(child.line, "field '" + child.name + "' is not a " + child.className);
    matched.push_back(child.name);
  }
  for (const TPublishedField& field : published_.fields) {
    if (std::find(matched.begin(), matched.end(), field.name) == matched.end())
      Fail(root.line, "field '" + field.name + "' has no control in the description");
  }
}

}  // namespace vcl
