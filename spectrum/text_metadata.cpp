// SPDX-License-Identifier: MIT
#include "spectrum/text_metadata.h"

#include <cstddef>

#include "spectrum/header_facts.h"

namespace kalvet {
namespace {

// Walks a text spectrum line by line, gathers what its header lines state in one HeaderFacts, and
// copies the facts found to the spectrum after the last line. Lines starting with # are split at
// their first equals sign, others at their first colon, and the trimmed halves go to the field
// readers. Data rows are known by their first character alone, so a footer is read like a header.
constexpr std::size_t kMaxLineBytes = std::size_t{64} << 10;

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A data row starts with a number; no header key does.
constexpr bool StartsDataRow(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ','; }

void ReadLine(std::string_view line, HeaderFacts& facts) {
  if (line.empty() || StartsDataRow(line.front())) return;
  if (line.front() == '#') {
    const std::size_t equals = line.find('=');
    // The # stands at 0, so equals is at least 1 and the length equals - 1 cannot wrap.
    if (equals != std::string_view::npos)
      ReadLabSpecField(Trimmed(line.substr(1, equals - 1)), Trimmed(line.substr(equals + 1)), facts);
    return;
  }
  // The first colon splits, so a time keeps its own: "Date: 10:15:00" gives the value "10:15:00".
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view key = Trimmed(line.substr(0, colon));
  const std::string_view value = Trimmed(line.substr(colon + 1));
  ReadSolisField(key, value, facts);
  ReadOceanField(key, value, facts);
}

}  // namespace

void ReadTextMetadata(std::string_view text, Spectrum& spectrum) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // UTF-8 byte order mark
  HeaderFacts facts;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    if (end - start <= kMaxLineBytes) ReadLine(Trimmed(text.substr(start, end - start)), facts);
    // A CRLF yields an extra empty line, which ReadLine drops.
    start = end + 1;
  }
  if (facts.acquired) {
    spectrum.acquired = facts.acquired;
    spectrum.acquiredFromFile = true;
  }
  if (facts.exposureS) spectrum.exposureS = facts.exposureS;
  if (facts.laserNm > 0) spectrum.laserNm = facts.laserNm;
  if (facts.unit) {
    spectrum.unit = *facts.unit;
    spectrum.unitStated = true;
  }
}

}  // namespace kalvet
