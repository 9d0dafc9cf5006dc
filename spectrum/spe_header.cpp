// SPDX-License-Identifier: MIT
#include "spectrum/spe_header.h"

#include <cstdlib>
#include <string>

#include "spectrum/byte_view.h"

namespace kalvet {
namespace {

constexpr std::uint32_t kWinViewId = 0x01234567;
constexpr std::uint16_t kLastValue = 0x5555;
constexpr std::int64_t kSecondsPerDay = 86400;

template <std::size_t N>
void Characters(const ByteView& view, std::uint64_t offset, std::array<char, N>& field) {
  const std::string_view bytes = view.Bytes(offset, N);
  for (std::size_t i = 0; i < N; ++i) field[i] = bytes[i];
}

// The text of a fixed-size field, up to its first NUL.
template <std::size_t N>
std::string_view Text(const std::array<char, N>& field) {
  std::size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return {field.data(), length};
}

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// "hhmmss" as seconds of the day; false when not filled or not a time.
bool TimeOfDay(std::string_view text, int& hour, int& minute, int& second) {
  return text.size() == 6 && Digits(text, 0, 2, hour) && Digits(text, 2, 2, minute) && Digits(text, 4, 2, second) &&
         hour < 24 && minute < 60 && second < 60;
}

int Month(std::string_view name) {
  static constexpr const char* kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                            "jul", "aug", "sep", "oct", "nov", "dec"};
  if (name.size() != 3) return 0;
  for (int m = 0; m < 12; ++m) {
    bool same = true;
    for (std::size_t i = 0; i < 3; ++i) same = same && (name[i] | 0x20) == kMonths[m][i];
    if (same) return m + 1;
  }
  return 0;
}

}  // namespace

bool LooksLikeSpe(std::string_view bytes) {
  const ByteView view(bytes, "");
  if (!view.Has(0, kSpeHeaderBytes)) return false;
  if (view.U32(2996) == kWinViewId) return true;  // its 0x01 byte is never in text
  // lastvalue alone is "UU" in text, so the version must agree.
  const float version = view.F32(1992);
  return view.U16(4098) == kLastValue && version >= 1.0f && version < 4.0f;
}

SpeHeader ReadSpeHeader(std::string_view bytes, std::string_view name) {
  const ByteView view(bytes, name);
  view.Bytes(0, kSpeHeaderBytes);
  SpeHeader h;
  h.exp_sec = view.F32(10);
  Characters(view, 20, h.date);
  Characters(view, 172, h.ExperimentTimeLocal);
  Characters(view, 179, h.ExperimentTimeUTC);
  h.xdim = view.U16(42);
  h.datatype = view.I16(108);
  h.ydim = view.U16(656);
  h.xml_footer_offset = view.U64(678);
  h.NumFrames = view.I32(1446);
  h.file_header_ver = view.F32(1992);
  h.polynom_order = view.U8(3101);
  for (std::size_t k = 0; k < h.polynom_coeff.size(); ++k) h.polynom_coeff[k] = view.F64(3263 + 8 * k);
  h.laser_position = view.F64(3311);
  return h;
}

std::optional<AcquisitionTime> WinSpecAcquisitionTime(const SpeHeader& header) {
  const std::string_view date = Text(header.date);
  int day = 0, year = 0;
  const int month = date.size() == 9 ? Month(date.substr(2, 3)) : 0;
  if (month == 0 || !Digits(date, 0, 2, day) || !Digits(date, 5, 4, year)) return std::nullopt;
  int hour = 0, minute = 0, second = 0;
  const bool local = TimeOfDay(Text(header.ExperimentTimeLocal), hour, minute, second);
  int utcHour = 0, utcMinute = 0, utcSecond = 0;
  if (!TimeOfDay(Text(header.ExperimentTimeUTC), utcHour, utcMinute, utcSecond)) {
    if (!local) return std::nullopt;
    return CivilTime(year, month, day, hour, minute, second);
  }
  std::optional<AcquisitionTime> utc = CivilTime(year, month, day, utcHour, utcMinute, utcSecond, 0, 0);
  if (!utc || !local) return utc;
  // The date is the local one: the UTC day is the one within half a day of
  // the local reading.
  const std::optional<AcquisitionTime> reading = CivilTime(year, month, day, hour, minute, second);
  if (!reading) return utc;
  const std::int64_t apart = reading->seconds - utc->seconds;
  if (apart > kSecondsPerDay / 2) utc->seconds += kSecondsPerDay;
  if (apart < -kSecondsPerDay / 2) utc->seconds -= kSecondsPerDay;
  return utc;
}

}  // namespace kalvet
