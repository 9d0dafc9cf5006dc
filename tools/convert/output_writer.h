// Output to a file descriptor through one large block, so that a million
// short lines cost a few dozen write calls.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace kalvet::convert {

class OutputWriter {
 public:
  explicit OutputWriter(int fd);

  // After the first failure (e.g. EPIPE once the reader has gone) every
  // further call does nothing and Error() keeps the errno.
  void Write(std::string_view text);
  void Write(char c) { Write(std::string_view(&c, 1)); }
  void Flush();
  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }

 private:
  void WriteAll(const char* data, std::size_t size);

  static constexpr std::size_t kBlockSize = 64 * 1024;
  int fd_;
  std::unique_ptr<char[]> block_;
  std::size_t used_ = 0;
  int error_ = 0;
};

}  // namespace kalvet::convert
