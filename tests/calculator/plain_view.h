// SPDX-License-Identifier: MIT
// A window reduced to plain fields, for the recompute and the field rules.
// It keeps a log of every write, in order, and behaves like the window where
// the rules rely on it: assigning the reference text runs the reference gate
// at once when the text differs, and an error there is reported (recorded)
// before the assignment returns.
#pragma once

#include <string>
#include <vector>

#include "calculator/calculator_view.h"
#include "calculator/field_rules.h"
#include "sysutils/exceptions.h"

namespace kalvet::test {

inline constexpr const char* kUntouched = "<untouched>";

struct PlainView final : CalculatorView {
  char separator = '.';  // the one the window would pass on
  bool nonHydrostatic = false;
  bool defaultReference = true;
  std::string wavelength;
  std::string reference = "694.3";
  std::string pressure = kUntouched;
  bool referenceReadOnly = false;
  std::string caption;
  std::vector<std::string> log;             // every write, in order
  std::vector<std::string> rangeErrors;     // the power's own message boxes
  std::vector<std::string> reportedErrors;  // errors of nested change handlers

  bool NonHydrostatic() const override { return nonHydrostatic; }
  bool DefaultReference() const override { return defaultReference; }
  std::string WavelengthText() const override { return wavelength; }
  std::string ReferenceText() const override { return reference; }

  void SetPressureText(const std::string& text) override {
    log.push_back("Edit2=" + text);
    pressure = text;
  }
  void SetReferenceText(const std::string& text) override {
    log.push_back("Edit3=" + text);
    if (text == reference) return;
    reference = text;
    try {
      ReferenceChanged(*this, separator);
    } catch (const Exception& e) {
      reportedErrors.push_back(e.Message);
    }
  }
  void SetReferenceReadOnly(bool readOnly) override {
    log.push_back(readOnly ? "ReadOnly=true" : "ReadOnly=false");
    referenceReadOnly = readOnly;
  }
  void SetCaption(const std::string& text) override {
    log.push_back("Caption=" + text);
    caption = text;
  }
  void ShowPowerRangeError(const std::string& message) override {
    log.push_back("RangeError=" + message);
    rangeErrors.push_back(message);
  }
};

}  // namespace kalvet::test
