// SPDX-License-Identifier: MIT
// PNG through GDI+ (which every Windows has) on a bitmap, coded by its own
// PNG encoder into a stream in memory.
#include <cmath>
#include <string>
#include <vector>

#include "plot/fit_drawing.h"
#include "plot/png_plot.h"
#include "vcl/win32/gdiplus_canvas.h"

namespace kalvet::plot {
namespace {

// GDI+'s encoder for image/png.
bool PngEncoder(CLSID& encoder) {
  UINT count = 0, bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  std::vector<unsigned char> storage(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(storage.data());
  if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring(codecs[i].MimeType) == L"image/png") {
      encoder = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

bool DrawPngPlot(const PlotLayout& layout, std::string& png) {
  png.clear();
  Gdiplus::Bitmap bitmap(static_cast<INT>(std::lround(layout.width)), static_cast<INT>(std::lround(layout.height)),
                         PixelFormat32bppRGB);
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return false;
  {
    Gdiplus::Graphics graphics(&bitmap);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    vcl::TGdiPlusCanvas canvas(graphics);
    DrawFitPlot(canvas, layout);
  }
  CLSID encoder{};
  IStream* stream = nullptr;
  if (!PngEncoder(encoder) || CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK) return false;
  HGLOBAL memory = nullptr;
  if (bitmap.Save(stream, &encoder, nullptr) == Gdiplus::Ok && GetHGlobalFromStream(stream, &memory) == S_OK) {
    STATSTG status{};
    if (stream->Stat(&status, STATFLAG_NONAME) == S_OK) {
      const auto* bytes = static_cast<const char*>(GlobalLock(memory));
      if (bytes != nullptr) {
        png.assign(bytes, static_cast<std::size_t>(status.cbSize.QuadPart));
        GlobalUnlock(memory);
      }
    }
  }
  stream->Release();
  return !png.empty();
}

}  // namespace kalvet::plot
