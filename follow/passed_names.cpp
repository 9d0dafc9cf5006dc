// SPDX-License-Identifier: MIT
#include "follow/passed_names.h"

#include <algorithm>
#include <array>

namespace kalvet {

namespace {

struct NameRule {
  std::string_view suffix;
  // Passed over only when a file of the same stem with this suffix stands
  // beside it; empty: always.
  std::string_view beside;
};

// The one table of these rules; a leading dot is the rule before them.
constexpr std::array kRules{
    NameRule{".tmp", {}}, NameRule{"~", {}},    NameRule{".part", {}},    NameRule{".crdownload", {}},
    NameRule{".log", {}}, NameRule{".ini", {}}, NameRule{".xml", ".spe"},
};

// ASCII only, whatever the locale: the rules' suffixes are ASCII, and a
// name's other bytes are left as they are.
constexpr bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr char AsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

// The neighbour's name in the case the name's own suffix is written in:
// "RUN.XML" beside "RUN.SPE", "run.xml" beside "run.spe".
std::string Beside(std::string_view name, std::string_view suffix, std::string_view beside) {
  const std::string_view own = name.substr(name.size() - suffix.size());
  const bool upper = std::any_of(own.begin(), own.end(), IsAsciiUpper);
  std::string other(name.substr(0, name.size() - suffix.size()));
  for (const char c : beside) other += upper ? AsciiUpper(c) : c;
  return other;
}

}  // namespace

bool PassedOver(std::string_view name, const std::function<bool(const std::string&)>& present) {
  if (name.empty() || name.front() == '.') return true;
  for (const NameRule& rule : kRules) {
    if (!EndsWithIgnoringCase(name, rule.suffix)) continue;
    if (rule.beside.empty()) return true;
    if (name.size() > rule.suffix.size() && present(Beside(name, rule.suffix, rule.beside))) return true;
  }
  return false;
}

}  // namespace kalvet
