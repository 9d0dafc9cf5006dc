// SPDX-License-Identifier: MIT
// Numbers and strings as kalvet-fit writes them: independent of the locale,
// '.' as the decimal point.
#pragma once

#include <string>
#include <string_view>

namespace kalvet::measure {

// The shortest text that reads back to the same double ("694.2503"); "null"
// for a value that is not finite (the JSON form).
void AppendShortest(std::string& out, double value);

// `decimals` digits after the point ("694.2503"), "0.000" rather than
// "-0.000"; "nan" when not finite.
void AppendFixed(std::string& out, double value, int decimals);

// `digits` significant digits, in exponent form when large or small
// ("1.076", "1.299e+203"): a value of any size stays a short field.
void AppendSignificant(std::string& out, double value, int digits);

// Two significant digits, for uncertainties ("0.00086", "0.012", "1.3").
void AppendUncertainty(std::string& out, double value);

// A TSV field: tab, newline, carriage return and backslash as \t \n \r \\,
// other control characters and bytes that are not UTF-8 as \xHH, so a file
// name stays one field, reaches no terminal as a command and can be undone.
void AppendTsvText(std::string& out, std::string_view text);

// A JSON string literal: quotes, backslashes and control characters escaped;
// each byte that is not UTF-8 becomes the lone surrogate \udcHH (Python's
// "surrogateescape"), so a file name can be turned back into its bytes.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace kalvet::measure
