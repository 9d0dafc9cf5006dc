#include "tools/convert/output_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kalvet::convert {

OutputWriter::OutputWriter(int fd) : fd_(fd), block_(new char[kBlockSize]) {}

void OutputWriter::Write(std::string_view text) {
  if (text.empty()) return;
  if (text.size() > kBlockSize - used_) {
    Flush();
    if (text.size() > kBlockSize) {
      WriteAll(text.data(), text.size());
      return;
    }
  }
  if (Failed()) return;
  std::memcpy(block_.get() + used_, text.data(), text.size());
  used_ += text.size();
}

void OutputWriter::Flush() {
  WriteAll(block_.get(), used_);
  used_ = 0;
}

void OutputWriter::WriteAll(const char* data, std::size_t size) {
  while (size > 0 && !Failed()) {
    const ssize_t n = write(fd_, data, size);
    if (n >= 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
}

}  // namespace kalvet::convert
