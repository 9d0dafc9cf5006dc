// SPDX-License-Identifier: MIT
// The fit view's plot saved on Qt as kalvet-fit draws it, beyond the
// scenarios of every back end (tests/window/scenarios/fit_view_key_scenarios.cpp):
// the SVG is kalvet-fit's own, which this system runs.
#include <unistd.h>

#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/window/window_fixture.h"
#include "window/spectra_in_window.h"

namespace {

const std::string kSpectrum = std::string(KALVET_FIT_TEST_DATA) + "/real/pruby/test_data1.txt";

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The SVG saved is kalvet-fit --plot's for the same file, byte for byte.
TEST_F(WindowTest, SavedSvgIsKalvetFitsPicture) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kalvet-save-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  Open();
  kalvet::AcceptSpectra(*form);
  kalvet::TakeSpectraInto(*form, {kSpectrum});
  ASSERT_TRUE(QTest::qWaitFor([] { return kalvet::SpectraBeingRead() == 0; }, 10000)) << "the spectrum was not taken";
  TFitView* view = kalvet::ShownFitView();
  ASSERT_NE(view, nullptr);
  const std::string command = std::string("'") + KALVET_FIT_PROGRAM + "' --plot '" + (dir / "fit.svg").string() +
                              "' '" + kSpectrum + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  view->SavePlot((dir / "view.svg").string());
  const std::string svg = FileBytes(dir / "view.svg");
  EXPECT_FALSE(svg.empty());
  EXPECT_TRUE(svg == FileBytes(dir / "fit.svg")) << "the saved SVG is not kalvet-fit's";
  fs::remove_all(dir);
}

}  // namespace
