// SPDX-License-Identifier: MIT
// The application icon: six images of the three sizes in the two palettes.
#include "icons/kalvet_icon.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <memory>
#include <ostream>
#include <string>

#include "icons/application_icon.h"
#include "vcl/qt/peers.h"

namespace {

struct Image {
  int size;
  int bits;
};

void PrintTo(const Image& image, std::ostream* os) { *os << image.size << " px, " << image.bits << " bit"; }

class IconImages : public ::testing::TestWithParam<Image> {};

TEST_P(IconImages, HasItsSizeAndAtMostItsPaletteOfColours) {
  const auto [size, bits] = GetParam();
  const QImage image = kalvet::KalvetIconImage(size, bits);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(size, size));
  ASSERT_EQ(image.format(), QImage::Format_Indexed8);
  EXPECT_LE(image.colorCount(), 1 << bits);
  // A ruby, not a blank: red dominates the pixel in the middle, and the
  // corners are transparent.
  const QColor middle = image.pixelColor(size / 2, size / 2);
  EXPECT_GT(middle.red(), 2 * middle.green());
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

INSTANTIATE_TEST_SUITE_P(SixImages, IconImages,
                         ::testing::Values(Image{16, 4}, Image{16, 8}, Image{32, 4}, Image{32, 8}, Image{48, 4},
                                           Image{48, 8}),
                         [](const auto& param_info) {
                           return std::to_string(param_info.param.size) + "px_" +
                                  std::to_string(param_info.param.bits) + "bit";
                         });

TEST(KalvetIcon, NoImageOfAnotherSizeOrDepth) {
  EXPECT_TRUE(kalvet::KalvetIconImage(24, 8).isNull());
  EXPECT_TRUE(kalvet::KalvetIconImage(16, 1).isNull());
}

TEST(KalvetIcon, OffersTheThreeSizesExactly) {
  const QIcon icon = vcl::ToQIcon(kalvet::KalvetIcon());
  ASSERT_FALSE(icon.isNull());
  for (const int size : {16, 32, 48}) {
    EXPECT_EQ(icon.pixmap(QSize(size, size)).size(), QSize(size, size)) << size;
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    // The picture shown is the 256-colour one of that size.
    EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32),
              kalvet::KalvetIconImage(size, 8).convertToFormat(QImage::Format_ARGB32))
        << size;
  }
}

// QPixmap needs a GUI application: one for the whole process, made when the
// tests run (CTest sets QT_QPA_PLATFORM=offscreen), not when they are listed.
class GuiApplication : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QGuiApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "kalvet_icon";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

const auto* const kGuiApplication = ::testing::AddGlobalTestEnvironment(new GuiApplication);

}  // namespace
