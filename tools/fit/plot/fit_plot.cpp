// SPDX-License-Identifier: MIT
#include "tools/fit/plot/fit_plot.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/fit/plot/plot_module.h"
#include "tools/fit/plot/png_writer.h"

namespace kalvet::fit {
namespace {

constexpr int kWidth = PlotLayout::kWidth;
constexpr int kHeight = PlotLayout::kHeight;

void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "kalvet-fit: %s\n", qPrintable(message));
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

QPointF Q(PlotPoint at) { return {at.x, at.y}; }
QRectF Q(const PlotRect& r) { return {r.left, r.top, r.width, r.height}; }
QString Q(const std::string& text) { return QString::fromUtf8(text.c_str()); }

const QColor kDataColour(40, 40, 40);
const QColor kFitColour(220, 30, 30);
const QColor kR1Colour(30, 90, 220);
const QColor kR2Colour(0, 150, 70);
const QColor kBackgroundColour(120, 120, 120);

// The file, then R1, the pressure and the scale.
void DrawTitle(QPainter& p, const PlotLayout& layout) {
  const QFont font = p.font();
  QFont titleFont = font;
  titleFont.setPixelSize(20);
  titleFont.setBold(true);
  p.setFont(titleFont);
  p.setPen(Qt::black);
  p.drawText(Q(layout.titleAt), Q(layout.title));
  p.setFont(font);
  p.setPen(QColor(70, 70, 70));
  // A long path gives way at its start, so that the line keeps the file's
  // name, the numbers and the flags within the picture.
  const double room = PlotLayout::kWidth - layout.subtitleAt.x - 10;
  p.drawText(Q(layout.subtitleAt),
             QFontMetrics(font).elidedText(Q(layout.subtitle), Qt::ElideLeft, static_cast<int>(room)));
}

void DrawAxes(QPainter& p, const PlotPanel& panel) {
  const QFontMetrics metrics(p.font());
  const QRectF area = Q(panel.area);
  p.setPen(QPen(QColor(225, 225, 225), 1));
  for (const double x : panel.xTicks.values) p.drawLine(Q(panel.At(x, panel.y0)), Q(panel.At(x, panel.y1)));
  for (const double y : panel.yTicks.values) p.drawLine(Q(panel.At(panel.x0, y)), Q(panel.At(panel.x1, y)));
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(area);
  for (std::size_t i = 0; i < panel.xTicks.values.size(); ++i) {
    const QPointF at = Q(panel.At(panel.xTicks.values[i], panel.y0));
    p.drawLine(at, at + QPointF(0, 6));
    if (panel.xTickLabels.empty()) continue;
    const QString label = Q(panel.xTickLabels[i]);
    p.drawText(QPointF(at.x() - metrics.horizontalAdvance(label) / 2.0, at.y() + 8 + metrics.ascent()), label);
  }
  for (std::size_t i = 0; i < panel.yTicks.values.size(); ++i) {
    const QPointF at = Q(panel.At(panel.x0, panel.yTicks.values[i]));
    p.drawLine(at, at - QPointF(6, 0));
    const QString label = Q(panel.yTickLabels[i]);
    p.drawText(QPointF(at.x() - 10 - metrics.horizontalAdvance(label), at.y() + metrics.ascent() / 2.5), label);
  }
  const QString xTitle = Q(panel.xTitle), yTitle = Q(panel.yTitle);
  if (!xTitle.isEmpty()) {
    const QPointF at(area.center().x() - metrics.horizontalAdvance(xTitle) / 2.0,
                     area.bottom() + 14 + 2 * metrics.height());
    p.drawText(at, xTitle);
  }
  p.save();
  p.translate(area.left() - 88, area.center().y() + metrics.horizontalAdvance(yTitle) / 2.0);
  p.rotate(-90);
  p.drawText(QPointF(0, 0), yTitle);
  p.restore();
}

void DrawDots(QPainter& p, const PlotPanel& panel, const std::vector<double>& xs, const std::vector<double>& ys,
              double radius) {
  p.setPen(Qt::NoPen);
  p.setBrush(kDataColour);
  for (std::size_t i = 0; i < xs.size(); ++i) p.drawEllipse(Q(panel.At(xs[i], ys[i])), radius, radius);
}

// Douglas-Peucker: the points of `line` that its shape needs, within
// `tolerance` pixels. A curve sampled at every pixel is mostly straight
// runs, and the stroker's time goes with the points it is given.
std::vector<QPointF> Simplified(const std::vector<QPointF>& line, double tolerance) {
  if (line.size() < 3) return line;
  std::vector<bool> kept(line.size(), false);
  kept.front() = kept.back() = true;
  std::vector<std::pair<std::size_t, std::size_t>> spans = {{0, line.size() - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    const QPointF a = line[first], d = line[last] - a;
    const double length = std::hypot(d.x(), d.y());
    double farthest = -1;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
      const QPointF v = line[i] - a;
      const double off = length > 0 ? std::fabs(d.x() * v.y() - d.y() * v.x()) / length : std::hypot(v.x(), v.y());
      if (off > farthest) {
        farthest = off;
        at = i;
      }
    }
    if (farthest > tolerance) {
      kept[at] = true;
      spans.push_back({first, at});
      spans.push_back({at, last});
    }
  }
  std::vector<QPointF> out;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (kept[i]) out.push_back(line[i]);
  return out;
}

void DrawCurve(QPainter& p, const PlotPanel& panel, const std::vector<double>& xs, const std::vector<double>& ys,
               const QPen& pen) {
  std::vector<QPointF> points;
  points.reserve(xs.size());
  for (std::size_t i = 0; i < xs.size(); ++i) points.push_back(Q(panel.At(xs[i], ys[i])));
  const std::vector<QPointF> shape = Simplified(points, 0.05);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(shape.data(), static_cast<int>(shape.size()));
}

// The data, the background, the two lines, the fit and R1's mark, clipped
// to the main panel; R1's position beside the mark.
void DrawMainPanel(QPainter& p, const PlotLayout& layout) {
  const PlotPanel& main = layout.main;
  const PlotSeries& series = layout.series;
  p.save();
  p.setClipRect(Q(main.area));
  DrawDots(p, main, series.dataX, series.dataY, layout.dotRadius);
  DrawCurve(p, main, series.curveX, series.background, QPen(kBackgroundColour, 1.5, Qt::DashLine));
  DrawCurve(p, main, series.curveX, series.r2, QPen(kR2Colour, 2, Qt::DashLine));
  DrawCurve(p, main, series.curveX, series.r1, QPen(kR1Colour, 2, Qt::DashLine));
  DrawCurve(p, main, series.curveX, series.total, QPen(kFitColour, 2.2));
  p.setPen(QPen(kR1Colour, 1.2, Qt::DotLine));
  p.drawLine(Q(main.At(layout.r1, main.y0)), Q(main.At(layout.r1, main.y1)));
  p.restore();
  p.setPen(kR1Colour);
  p.drawText(Q(main.At(layout.r1, main.y1)) + QPointF(6, 20), Q(layout.r1Label));
}

// Top left of the main panel.
void DrawLegend(QPainter& p, const PlotPanel& main) {
  const struct {
    const char* name;
    QPen pen;
  } legend[] = {
      {"data", QPen(kDataColour, 6)},
      {"fit", QPen(kFitColour, 2.2)},
      {"R1 line", QPen(kR1Colour, 2, Qt::DashLine)},
      {"R2 line", QPen(kR2Colour, 2, Qt::DashLine)},
      {"background", QPen(kBackgroundColour, 1.5, Qt::DashLine)},
  };
  double y = main.area.top + 22;
  for (const auto& item : legend) {
    const double x = main.area.left + 14;
    p.setPen(item.pen);
    if (std::string_view(item.name) == "data")
      p.drawPoint(QPointF(x + 14, y - 5));
    else
      p.drawLine(QPointF(x, y - 5), QPointF(x + 28, y - 5));
    p.setPen(Qt::black);
    p.drawText(QPointF(x + 38, y), item.name);
    y += 21;
  }
}

// The zero line and the residuals, clipped to their panel.
void DrawResidualPanel(QPainter& p, const PlotLayout& layout) {
  const PlotPanel& lower = layout.residuals;
  p.save();
  p.setClipRect(Q(lower.area));
  p.setPen(QPen(kFitColour, 1.2));
  p.drawLine(Q(lower.At(lower.x0, 0)), Q(lower.At(lower.x1, 0)));
  DrawDots(p, lower, layout.series.dataX, layout.series.residual, layout.dotRadius);
  p.restore();
}

void Draw(QPainter& p, const PlotLayout& layout) {
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(0, 0, kWidth, kHeight), Qt::white);
  QFont font = p.font();
  font.setFamily("DejaVu Sans");
  font.setPixelSize(15);
  p.setFont(font);
  DrawTitle(p, layout);
  DrawAxes(p, layout.main);
  DrawAxes(p, layout.residuals);
  DrawMainPanel(p, layout);
  DrawLegend(p, layout.main);
  DrawResidualPanel(p, layout);
}

}  // namespace

struct PlotApplication::State {
  int argc = 1;
  char name[16] = "kalvet-fit";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QGuiApplication> application;
};

PlotApplication::PlotApplication() : state_(std::make_unique<State>()) {
  qInstallMessageHandler(QuietMessages);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  state_->application = std::make_unique<QGuiApplication>(state_->argc, state_->argv);
}

PlotApplication::~PlotApplication() = default;

namespace {

// Every step checked, the close too: a full disk shows only when the last
// buffer goes out.
std::string WriteChecked(const std::string& path, const QString& file, const QByteArray& bytes) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush()) {
    return path + ": cannot write the plot: " + out.errorString().toStdString();
  }
  out.close();
  if (out.error() != QFileDevice::NoError) return path + ": cannot write the plot: " + out.errorString().toStdString();
  return {};
}

}  // namespace

std::string WriteFitPlot(const std::string& path, const PlotLayout& layout, const std::string& file) {
  const QString target = QString::fromLocal8Bit(path.c_str());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (Lower(path).ends_with(".svg")) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kWidth, kHeight));
    svg.setViewBox(QRect(0, 0, kWidth, kHeight));
    svg.setTitle(QString::fromStdString("Ruby fit: " + file));
    QPainter painter;
    if (!painter.begin(&svg)) return path + ": cannot draw the plot";
    Draw(painter, layout);
    painter.end();
  } else {
    // One picture for the whole run, painted over every time.
    static QImage image(kWidth, kHeight, QImage::Format_RGB32);
    {
      QPainter painter(&image);
      Draw(painter, layout);
    }
    if (image.isNull()) return path + ": cannot draw the plot";
    // Its file too, kept for the next: no fresh pages to fault in.
    static std::string png;
    EncodePngRgb32(reinterpret_cast<const std::uint32_t*>(image.constBits()), static_cast<std::size_t>(kWidth),
                   static_cast<std::size_t>(kHeight), static_cast<std::size_t>(image.bytesPerLine()) / 4, png);
    bytes = QByteArray::fromRawData(png.data(), static_cast<qsizetype>(png.size()));
  }
  return WriteChecked(path, target, bytes);
}

}  // namespace kalvet::fit

namespace {

void* StartPlotting() { return new kalvet::fit::PlotApplication; }
void StopPlotting(void* application) { delete static_cast<kalvet::fit::PlotApplication*>(application); }

constexpr kalvet::fit::PlotModule kModule = {kalvet::fit::kPlotModuleVersion, StartPlotting, StopPlotting,
                                             kalvet::fit::WriteFitPlot};

}  // namespace

extern "C" const kalvet::fit::PlotModule* kalvet_fit_plot_module() { return &kModule; }
