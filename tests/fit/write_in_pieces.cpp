// SPDX-License-Identifier: MIT
// A Windows program that writes a file as a spectrometer's program does: in
// pieces, with pauses, keeping it open with no sharing for writing until the
// last piece is written, or, with "closing", opening it to append each piece
// and closing it between them.
//   write_in_pieces SOURCE TARGET PIECES PAUSE_MS [closing]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 5 && !(argc == 6 && std::string(argv[5]) == "closing")) {
    std::fputs("usage: write_in_pieces SOURCE TARGET PIECES PAUSE_MS [closing]\n", stderr);
    return 2;
  }
  const bool closing = argc == 6;
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t pieces = std::strtoul(argv[3], nullptr, 10);
  const DWORD pause = std::strtoul(argv[4], nullptr, 10);
  const auto open = [&](DWORD disposition) {
    return CreateFileA(argv[2], GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE file = open(CREATE_ALWAYS);
  if (!in || bytes.empty() || pieces == 0 || file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "write_in_pieces: cannot copy %s to %s\n", argv[1], argv[2]);
    return 1;
  }
  const std::size_t size = (bytes.size() + pieces - 1) / pieces;
  for (std::size_t at = 0; at < bytes.size(); at += size) {
    if (at > 0) {
      if (closing && !CloseHandle(file)) return 1;
      Sleep(pause);
      if (closing && ((file = open(OPEN_EXISTING)) == INVALID_HANDLE_VALUE ||
                      SetFilePointer(file, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER))
        return 1;
    }
    DWORD written = 0;
    const auto count = static_cast<DWORD>(std::min(size, bytes.size() - at));
    if (!WriteFile(file, bytes.data() + at, count, &written, nullptr) || written != count) return 1;
  }
  return CloseHandle(file) ? 0 : 1;
}
