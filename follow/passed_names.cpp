// SPDX-License-Identifier: MIT
#include "follow/passed_names.h"

#include <algorithm>
#include <array>
#include <cctype>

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

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                    });
}

// The neighbour's name in the case the name's own suffix is written in:
// "RUN.XML" beside "RUN.SPE", "run.xml" beside "run.spe".
std::string Beside(std::string_view name, std::string_view suffix, std::string_view beside) {
  const std::string_view own = name.substr(name.size() - suffix.size());
  const bool upper =
      std::any_of(own.begin(), own.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
  std::string other(name.substr(0, name.size() - suffix.size()));
  for (const char c : beside) other += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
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
