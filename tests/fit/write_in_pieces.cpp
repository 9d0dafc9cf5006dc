// SPDX-License-Identifier: MIT
// A Windows program that writes a file as a spectrometer's program does: in
// pieces, with pauses, keeping it open with no sharing for writing until the
// last piece is written.
//   write_in_pieces SOURCE TARGET PIECES PAUSE_MS
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: write_in_pieces SOURCE TARGET PIECES PAUSE_MS\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t pieces = std::strtoul(argv[3], nullptr, 10);
  const DWORD pause = std::strtoul(argv[4], nullptr, 10);
  const HANDLE file =
      CreateFileA(argv[2], GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (!in || bytes.empty() || pieces == 0 || file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "write_in_pieces: cannot copy %s to %s\n", argv[1], argv[2]);
    return 1;
  }
  const std::size_t size = (bytes.size() + pieces - 1) / pieces;
  for (std::size_t at = 0; at < bytes.size(); at += size) {
    if (at > 0) Sleep(pause);
    DWORD written = 0;
    const auto count = static_cast<DWORD>(std::min(size, bytes.size() - at));
    if (!WriteFile(file, bytes.data() + at, count, &written, nullptr) || written != count) return 1;
  }
  return CloseHandle(file) ? 0 : 1;
}
