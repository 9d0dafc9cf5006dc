// SPDX-License-Identifier: MIT
// Plots on Windows: SVG drawn by the program as on Linux, PNG drawn with
// GDI+ (which every Windows has) on a bitmap and coded by its own PNG
// encoder: no module to load.
#include <memory>
#include <string>
#include <vector>

#include "plot/fit_drawing.h"
#include "plot/plot_file.h"
#include "plot/svg_plot.h"
#include "tools/fit/plot_loader.h"
#include "vcl/win32/gdiplus_canvas.h"

namespace kalvet::fit {

using plot::PlotLayout;
using plot::WritePlotFile;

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

// The picture as PNG bytes; "" when GDI+ could not make them.
std::string PngOf(const PlotLayout& layout) {
  Gdiplus::Bitmap bitmap(PlotLayout::kWidth, PlotLayout::kHeight, PixelFormat32bppRGB);
  {
    Gdiplus::Graphics graphics(&bitmap);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    vcl::TGdiPlusCanvas canvas(graphics);
    plot::DrawFitPlot(canvas, layout);
  }
  CLSID encoder{};
  IStream* stream = nullptr;
  if (!PngEncoder(encoder) || CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK) return {};
  std::string png;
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
  return png;
}

}  // namespace

// `application_` holds GDI+'s token while PNG plots may be drawn.
std::unique_ptr<Plotter> Plotter::Load(bool png, std::string& problem) {
  auto plotter = std::unique_ptr<Plotter>(new Plotter(nullptr));
  if (!png) return plotter;
  auto token = std::make_unique<ULONG_PTR>(0);
  const Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(token.get(), &input, nullptr) != Gdiplus::Ok) {
    problem = "cannot start GDI+ for the PNG plots";
    return nullptr;
  }
  plotter->application_ = token.release();
  return plotter;
}

Plotter::Plotter(const PlotModule* module) : module_(module) {}

Plotter::~Plotter() {
  if (application_ == nullptr) return;
  const std::unique_ptr<ULONG_PTR> token(static_cast<ULONG_PTR*>(application_));
  Gdiplus::GdiplusShutdown(*token);
}

std::string Plotter::Write(const std::string& path, const Spectrum& spectrum, const DoubletFit& fit,
                           const plot::PlotCaption& caption) const {
  const plot::PlotLayout layout = plot::LayOutFitPlot(spectrum, fit, caption);
  if (plot::IsSvgFileName(path)) return plot::WriteSvgPlot(path, layout, caption.file);
  if (application_ == nullptr) return path + ": cannot write the plot: GDI+ is not started";
  const std::string png = PngOf(layout);
  if (png.empty()) return path + ": cannot write the plot: GDI+ could not make the PNG";
  return WritePlotFile(path, png);
}

}  // namespace kalvet::fit
