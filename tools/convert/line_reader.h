// Lines of a file descriptor, read in large blocks. Memory stays bounded by
// the block and the longest line, whatever the number of lines.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kalvet::convert {

class LineReader {
 public:
  explicit LineReader(int fd);

  // The next line without its '\n' and without one trailing '\r'; any other
  // byte (NUL, invalid UTF-8) is kept. A last line without '\n' counts.
  // The view stays valid until the next call. False at the end or on a read
  // error (then Error() is the errno).
  bool Next(std::string_view& line);
  int Error() const { return error_; }

 private:
  bool Fill();

  static constexpr std::size_t kBlockSize = 64 * 1024;
  int fd_;
  std::unique_ptr<char[]> block_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  int error_ = 0;
  std::string carry_;  // a line that spans blocks
};

}  // namespace kalvet::convert
