// SPDX-License-Identifier: MIT
// Reads a parsed form description into a form: the window's own properties,
// then each control through the creator of its class, with events bound to
// the published handlers. Each control is checked against the published
// field of its name; the field takes the control itself (FindComponent).
#pragma once

#include <memory>
#include <string>

#include "vcl/form_description.h"
#include "vcl/forms.h"

namespace vcl {

class TFormReader {
 public:
  TFormReader(TForm& form, std::string source, const TPublished& published);

  void Read(const TDescribedObject& root);

  TForm& Form() { return form_; }

  // For the control creators: typed values, the properties every control
  // has, the handlers by name, and the loud failure.
  long long Int(const TDescribedProperty& property) const;
  int SmallInt(const TDescribedProperty& property) const;
  std::string String(const TDescribedProperty& property) const;
  bool Bool(const TDescribedProperty& property) const;
  std::string Identifier(const TDescribedProperty& property) const;
  TIdentifierSet Set(const TDescribedProperty& property) const;
  bool ReadControlProperty(TControl& control, const TDescribedProperty& property) const;
  TNotifyEvent NotifyHandler(const TDescribedProperty& property) const;
  TKeyPressEvent KeyPressHandler(const TDescribedProperty& property) const;
  [[noreturn]] void UnknownProperty(const TDescribedProperty& property, const std::string& className) const;
  [[noreturn]] void Fail(int line, const std::string& what) const;

 private:
  bool ReadFontProperty(TFont& font, const TDescribedProperty& property) const;
  void ReadFormProperty(const TDescribedProperty& property);
  void CheckBindingsLast(const TDescribedObject& object) const;
  const TPublishedMethod& Method(const TDescribedProperty& property) const;

  TForm& form_;
  std::string source_;
  const TPublished& published_;
};

// One creator per control kind: makes the control on the reader's form and
// reads its properties; an unknown property fails.
using TControlCreator = std::unique_ptr<TControl> (*)(TFormReader& reader, const TDescribedObject& object);
// The creator for a class name ("TEdit"), or nullptr.
TControlCreator FindControlCreator(const std::string& className);

}  // namespace vcl
