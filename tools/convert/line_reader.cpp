#include "tools/convert/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kalvet::convert {

LineReader::LineReader(int fd) : fd_(fd), block_(new char[kBlockSize]) {}

bool LineReader::Fill() {
  begin_ = end_ = 0;
  while (!atEnd_) {
    const ssize_t n = read(fd_, block_.get(), kBlockSize);
    if (n > 0) {
      end_ = static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      atEnd_ = true;
    } else if (errno != EINTR) {
      error_ = errno;
      atEnd_ = true;
    }
  }
  return false;
}

bool LineReader::Next(std::string_view& line) {
  carry_.clear();
  bool spansBlocks = false;
  for (;;) {
    if (begin_ == end_ && !Fill()) {
      if (error_ != 0 || !spansBlocks) return false;
      line = carry_;  // the last line had no '\n'
      break;
    }
    char* const start = block_.get() + begin_;
    const std::size_t available = end_ - begin_;
    auto* newline = static_cast<char*>(std::memchr(start, '\n', available));
    if (newline == nullptr) {
      carry_.append(start, available);
      begin_ = end_;
      spansBlocks = true;
      continue;
    }
    const auto length = static_cast<std::size_t>(newline - start);
    begin_ += length + 1;
    if (spansBlocks) {
      carry_.append(start, length);
      line = carry_;
    } else {
      line = std::string_view(start, length);
    }
    break;
  }
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

}  // namespace kalvet::convert
