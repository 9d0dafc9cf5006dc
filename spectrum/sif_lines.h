// SPDX-License-Identifier: MIT
// The text part of an Andor SIF file read line by line: lines end with LF,
// fields are separated by single spaces, strings are a length followed by
// that many bytes. Every read is checked
// against the end of the bytes; the cursor is a position and copies freely,
// so a reader can try one layout and fall back to another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvet {

class SifLines {
 public:
  // `name` is what messages call the file.
  SifLines(std::string_view bytes, std::string_view name) : bytes_(bytes), name_(name) {}

  std::size_t Offset() const { return offset_; }
  std::size_t Left() const { return bytes_.size() - offset_; }

  // The next line without its LF; `what` names it in the message.
  // Fails: SpectrumError ("name: truncated: ...") when no LF follows.
  std::string_view Line(std::string_view what);
  // The next `count` bytes, as for Line.
  std::string_view Bytes(std::uint64_t count, std::string_view what);
  void Skip(std::size_t lines, std::string_view what);

  [[noreturn]] void Fail(const std::string& why) const;

 private:
  std::string_view bytes_;
  std::string_view name_;
  std::size_t offset_ = 0;
};

// The space-separated fields of a line (runs of spaces give empty fields,
// as Solis writes single-byte fields that can be blanks themselves).
std::vector<std::string_view> SifFields(std::string_view line);

// A whole field as a number; nullopt for anything else.
std::optional<std::int64_t> SifInteger(std::string_view field);
std::optional<double> SifNumber(std::string_view field);

}  // namespace kalvet
