// SPDX-License-Identifier: MIT
// One line of a text spectrum split into fields, and the fields read as
// numbers.
#pragma once

#include <string_view>
#include <vector>

namespace kalvet {

// What a comma inside a field is.
enum class CommaRole {
  kNone,      // no part of a number
  kDecimal,   // "694,3"
  kGrouping,  // "1,541" or "1,234.00": between groups of three digits
};

// How a row was split and what its commas are.
struct RowCommas {
  bool separated = false;  // the fields were split at commas outside quotes
  CommaRole inFields = CommaRole::kNone;
  bool decimalPoint = false;   // some field has a decimal point
  std::string_view ambiguous;  // a field like "1,541" read with a decimal comma, where a grouping comma would read too
};

// The fields of `line` (no line end). Tabs and semicolons separate fields,
// and so do runs of spaces; a comma separates fields unless the line is
// already split by tabs, semicolons or spaces into fields that read with a
// decimal or grouping comma. A field in double quotes (RFC 4180, "" inside)
// is one field, its quotes removed (a "" stays doubled: no number has one).
//
// A comma inside a field is a grouping comma where the field has the shape
// of grouped digits ("1,541", "12,345.6": 1 to 3 digits, the first not 0,
// then groups of three) and either a point follows a comma or another field
// of the row has a decimal point and no field reads only with a decimal
// comma; else it is a decimal comma, as it has always been read. A field
// like "1,541" in a row without a point reads as 1.541 and is named in
// `ambiguous`, so the reader can read it again when other rows use a point.
void SplitRow(std::string_view line, std::vector<std::string_view>& fields, RowCommas& commas);

enum class FieldValue { kNumber, kNotNumber, kNotFinite };

// Reads a whole field as a decimal number ("694.3", "+1e3", "694,3" with a
// decimal comma, "1,234.5" with grouping commas). kNotFinite for "nan",
// "inf" and values beyond a double.
FieldValue ReadField(std::string_view field, CommaRole comma, double& value);

// Whether `field` is digits in groups of three after a comma, as written
// with grouping commas ("1,541", "-12,345.25").
bool HasGroupedDigits(std::string_view field);

}  // namespace kalvet
