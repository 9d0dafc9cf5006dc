// SPDX-License-Identifier: MIT
// The start-up: --help and --version answered before any window, the
// options read and those not understood told; a form that fails to build
// gives one box, the reference back to null and exit code 0, for an error of
// every kind.
#include "window/win_main.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/message_box_capture.h"
#include "vcl/application.h"
#include "window/window_arguments.h"

namespace {

class TBrokenForm : public vcl::TForm {
 public:
  explicit TBrokenForm(vcl::TObject* Owner)
      : vcl::TForm(Owner, {"BROKEN", "object Broken: TBrokenForm\n  Wdth = 10\nend\n"}, {"TBrokenForm", {}, {}, {}}) {}
};

TEST(WinMain, AFormThatFailsToBuildShowsOneBoxAndEndsWithCodeZero) {
  struct Case {
    std::function<void()> createForms;
    const char* shown;
  };
  TBrokenForm* broken = nullptr;
  const Case cases[] = {
      {[&] { vcl::Application->CreateForm(broken); }, "BROKEN:2: unknown property 'Wdth' of TBrokenForm."},
      {[] { throw 42; }, ""},
  };
  for (const Case& c : cases) {
    MessageBoxCapture capture;
    EXPECT_EQ(kalvet::RunApplication(c.createForms), 0);
    ASSERT_EQ(capture.boxes.size(), 1u) << c.shown;
    EXPECT_EQ(capture.boxes[0].text, c.shown);
    EXPECT_EQ(capture.boxes[0].caption, "Kalvet");
    EXPECT_EQ(broken, nullptr);
  }
}

// What AnswerWithoutWindow writes, and its exit code.
struct Answer {
  std::optional<int> code;
  std::string written;
};

Answer AnswerOf(const std::vector<std::string>& arguments) {
  std::FILE* out = std::tmpfile();
  if (out == nullptr) {
    ADD_FAILURE() << "no temporary file";
    return {};
  }
  Answer answer{kalvet::AnswerWithoutWindow(arguments, out), ""};
  std::rewind(out);
  for (int c; (c = std::fgetc(out)) != EOF;) answer.written += static_cast<char>(c);
  std::fclose(out);
  return answer;
}

TEST(WinMain, HelpAndVersionAreAnsweredWithoutTheWindow) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<int> code;
    std::string written;
  };
  const Case cases[] = {
      {{"--help"}, 0, kalvet::kWindowUsage},
      {{"spectrum.txt", "--version", "--help"}, 0, "kalvet " KALVET_VERSION "\n"},
      {{"--bogus", "--help"}, 0, kalvet::kWindowUsage},
      {{"--", "--help"}, std::nullopt, ""},  // a file of that name
      {{"--watch", "dir", "spectrum.txt"}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const Answer answer = AnswerOf(c.arguments);
    EXPECT_EQ(answer.code, c.code);
    EXPECT_EQ(answer.written, c.written);
  }
  const std::string usage = kalvet::kWindowUsage;
  for (const char* option : {"--watch DIR", "--all", "--help", "--version", "FILE..."})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(WinMain, OptionsNotUnderstoodAreToldAndIgnored) {
  const kalvet::WindowArguments read =
      kalvet::ReadWindowArguments({"--bogus", "a.txt", "-x", "--all", "--", "--b.txt", "--watch"});
  EXPECT_EQ(read.files, (std::vector<std::string>{"a.txt", "--b.txt", "--watch"}));
  EXPECT_FALSE(read.watch);
  EXPECT_TRUE(read.all);
  EXPECT_EQ(read.complaints, (std::vector<std::string>{
                                 "kalvet: unknown option --bogus; ignored (kalvet --help lists the options)",
                                 "kalvet: unknown option -x; ignored (kalvet --help lists the options)",
                             }));
  EXPECT_EQ(
      kalvet::ReadWindowArguments({"--watch"}).complaints,
      std::vector<std::string>{"kalvet: option --watch needs a value; ignored (kalvet --help lists the options)"});
  const kalvet::WindowArguments watched = kalvet::ReadWindowArguments({"--watch", "--all", "b.txt"});
  EXPECT_EQ(watched.watch, "--all");
  EXPECT_FALSE(watched.all);
  EXPECT_TRUE(watched.complaints.empty());
}

}  // namespace
