// SPDX-License-Identifier: MIT
#include "spectrum/spe_header.h"

#include "spectrum/byte_view.h"

namespace kalvet {
namespace {

constexpr std::uint32_t kWinViewId = 0x01234567;
constexpr std::uint16_t kLastValue = 0x5555;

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
  h.xdim = view.U16(42);
  h.datatype = view.I16(108);
  h.ydim = view.U16(656);
  h.xml_footer_offset = view.U64(678);
  h.NumFrames = view.I32(1446);
  h.file_header_ver = view.F32(1992);
  h.polynom_order = view.U8(3101);
  for (std::size_t k = 0; k < h.polynom_coeff.size(); ++k) h.polynom_coeff[k] = view.F64(3263 + 8 * k);
  return h;
}

}  // namespace kalvet
