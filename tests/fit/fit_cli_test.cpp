// SPDX-License-Identifier: MIT
// The built kalvet-fit run as a user runs it: arguments, standard input,
// exit status, the table and JSON Lines, error lines, plots.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fitting/synthetic_diamond.h"
#include "tests/fitting/synthetic_gauges.h"
#include "tests/fitting/synthetic_spectrum.h"
#include "tests/spectrum/sif_bytes.h"
#include "tests/spectrum/spe_bytes.h"
#include "tests/support/generated_locale.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunResult {
  std::string out;
  std::string err;
  int exitCode = -1;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A directory of its own in the build tree for each test.
fs::path TestDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return fs::path(KALVET_FIT_TEST_WORK) / (std::string(info->test_suite_name()) + "." + info->name());
}

// The test's directory, emptied: called once at the start of a test.
fs::path WorkDir() {
  const fs::path dir = TestDir();
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

RunResult RunFit(std::vector<std::string> args, const std::string& input = "", const std::string& locale = "C",
                 const std::string& program = KALVET_FIT_PATH) {
  const fs::path dir = TestDir() / "run";
  fs::create_directories(dir);
  std::ofstream(dir / "in", std::ios::binary) << input;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, (dir / "in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // A fixed environment (file times told in UTC), but for where the locales lie and how a sanitizer
  // build reports (its suppressions among them).
  std::vector<std::string> env = {"LC_ALL=" + locale, "PATH=/usr/bin:/bin", "TZ=UTC0"};
  for (const char* name : {"LOCPATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  RunResult result;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) return result;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(dir / "out");
  result.err = ReadFile(dir / "err");
  return result;
}

// A spectrum file of `d` with Poisson noise.
fs::path WriteDoublet(const fs::path& path, const kalvet::testing::SyntheticDoublet& d, unsigned seed = 1) {
  std::mt19937_64 rng(seed);
  const kalvet::Spectrum s = kalvet::testing::MakeSpectrum(d, &rng);
  std::ofstream out(path);
  out << "Wavelength (nm)\tCounts\n";
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) out << s.wavelength[i] << '\t' << s.intensity[i] << '\n';
  return path;
}

// A spectrum file with R1 at `r1` (its R2 1.4 nm below), Poisson noise.
fs::path WriteSpectrum(const fs::path& path, double r1, unsigned seed = 1) {
  kalvet::testing::SyntheticDoublet d;
  d.r1 = r1;
  d.r2 = r1 - 1.4;
  d.first = r1 - 14;
  return WriteDoublet(path, d, seed);
}

// A WinSpec file of two frames, R1 at `r1First` and then `r1Second`, each
// frame two rows that halve the counts: the fit must see the chosen frame,
// its rows summed, at wavelengths from the 1-based calibration.
fs::path WriteSpe(const fs::path& path, double r1First, double r1Second) {
  kalvet::test::SpeBytes spe;
  kalvet::testing::SyntheticDoublet d;
  spe.xdim = static_cast<std::uint16_t>(d.points);
  spe.ydim = 2;
  spe.numFrames = 2;
  spe.datatype = 0;
  spe.coeff = {d.first - d.spacing, d.spacing};
  spe.values.clear();
  for (const double r1 : {r1First, r1Second}) {
    d.r1 = r1;
    d.r2 = r1 - 1.4;
    const kalvet::Spectrum s = kalvet::testing::MakeSpectrum(d, nullptr);
    for (int row = 0; row < 2; ++row)
      for (const double counts : s.intensity) spe.values.push_back(counts / 2);
  }
  std::ofstream(path, std::ios::binary) << spe.Build();
  return path;
}

// A Solis file of one frame, R1 at `r1`, two rows that halve the counts,
// Solis's XML after the data.
fs::path WriteSif(const fs::path& path, double r1) {
  kalvet::test::SifBytes sif;
  kalvet::testing::SyntheticDoublet d;
  d.r1 = r1;
  d.r2 = r1 - 1.4;
  sif.areas = {kalvet::test::SifArea{1, 2, static_cast<std::int64_t>(d.points), 1, 1, 1}};
  char calibration[64];
  std::snprintf(calibration, sizeof calibration, "%.17g %.17g 0 0", d.first - d.spacing, d.spacing);
  sif.calibration = calibration;
  sif.values.clear();
  const kalvet::Spectrum s = kalvet::testing::MakeSpectrum(d, nullptr);
  for (int row = 0; row < 2; ++row)
    for (const double counts : s.intensity) sif.values.push_back(static_cast<float>(counts / 2));
  sif.after = kalvet::test::kSifXmlAfterData;
  std::ofstream(path, std::ios::binary) << sif.Build();
  return path;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

TEST(FitCli, TableLinePerFileWithHeader) {
  const fs::path dir = WorkDir();
  const std::string a = WriteSpectrum(dir / "a.txt", 694.25).string();
  const std::string b = WriteSpectrum(dir / "b.txt", 700.0).string();
  const RunResult r = RunFit({"--header", a, b});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");  // no progress bar when standard error is not a terminal
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "file\tr1_nm\tu_r1_nm\tr2_nm\tfwhm_r1_nm\treduced_chi2\tpressure_gpa\tu_pressure_gpa\tflags\tu_r1_model_"
            "nm\tgauge\tacquired\tacquired_from\texposure_s\tlaser_nm");
  const std::vector<std::string> fields = Fields(lines[2]);
  ASSERT_EQ(std::count(lines[2].begin(), lines[2].end(), '\t'), 14);
  EXPECT_EQ(fields[0], b);
  EXPECT_NEAR(std::stod(fields[1]), 700.0, 0.01);
  EXPECT_NEAR(std::stod(fields[3]), 698.6, 0.01);
  // Mao 1986 from 694.3 nm: 16.066 GPa at 700 nm, 0.013 GPa per 0.005 nm.
  EXPECT_NEAR(std::stod(fields[6]), 16.066, 0.03);
  EXPECT_GT(std::stod(fields[7]), 0);
  EXPECT_EQ(fields[8], "-");
  EXPECT_EQ(fields[12], "mtime");
}

// Sets `path`'s modification time to Unix time `seconds`.
void SetModified(const fs::path& path, std::int64_t seconds) {
  const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A text spectrum states no time: its file's modification time stands in,
// told as such; standard input has none. The acquisition comes in the JSON,
// in the table with its header, and before a printed spectrum.
TEST(FitCli, AcquisitionFromTheModificationTimeWhereTheFileStatesNone) {
  const fs::path dir = WorkDir();
  const std::string a = WriteSpectrum(dir / "a.txt", 700.0).string();
  SetModified(a, 1600000000);
  const RunResult json = RunFit({"--json", "--laser", "532", a});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_NE(json.out.find(",\"acquired\":\"2020-09-13T12:26:40Z\",\"acquired_from\":\"mtime\",\"exposure_s\":null,"
                          "\"laser_nm\":532}\n"),
            std::string::npos)
      << json.out;
  const RunResult input = RunFit({"--json", "-"}, ReadFile(a));
  EXPECT_NE(input.out.find(",\"acquired\":null,\"acquired_from\":null,"), std::string::npos) << input.out;
  const RunResult table = RunFit({a});
  EXPECT_EQ(Fields(Lines(table.out).at(0)).size(), 11u) << "without --header, the columns scripts count";
  const RunResult printed = RunFit({"--print-spectrum", "--header", a});
  ASSERT_EQ(printed.exitCode, 0) << printed.err;
  EXPECT_TRUE(printed.out.starts_with("# acquired: 2020-09-13T12:26:40Z\n# acquired_from: mtime\n686\t"))
      << printed.out;
}

TEST(FitCli, JsonLinesWithShortestNumbers) {
  const fs::path dir = WorkDir();
  const std::string a = WriteSpectrum(dir / "a.txt", 700.0).string();
  const RunResult r = RunFit({"--json", "--scale", "mao1978", a});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string& line = r.out;
  for (const char* key : {"\"file\":", "\"r1\":", "\"r1_uncertainty\":", "\"r1_model_uncertainty\":", "\"r2\":",
                          "\"fwhm_r1\":", "\"fwhm_r2\":", "\"reduced_chi2\":", "\"pressure\":",
                          "\"pressure_uncertainty\":", "\"scale\":\"mao1978\"", "\"flags\":[]"})
    EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
  // The number after "r1": reads back to a double whose shortest form it is.
  const std::size_t at = line.find("\"r1\":") + 5;
  const std::string number = line.substr(at, line.find(',', at) - at);
  char shortest[32];
  std::snprintf(shortest, sizeof shortest, "%.17g", std::stod(number));
  EXPECT_EQ(std::stod(shortest), std::stod(number));
  EXPECT_LE(number.size(), 18u);
  EXPECT_EQ(line.back(), '\n');
  // The gauge's keys after the ruby's own, the line being R1.
  for (const char* key :
       {"\"gauge\":\"ruby\"", "\"line_unit\":\"nm\"", "\"line_uncertainty\":", "\"line_model_uncertainty\":",
        "\"line_fwhm\":", "\"r1_r2_separation\":", "\"axis\":\"nm\"", "\"axis_guessed\":false"})
    EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
  EXPECT_EQ(line.substr(line.find("\"line\":") + 7, number.size() + 1), number + ",");
}

// Each gauge's spectrum as a text file: recognised, its line under its own
// keys and unit, its pressure on its default scale; cBN's line without a
// pressure, no scale being confirmed for it.
TEST(FitCli, EachGaugeIsRecognisedAndMeasuredOnItsDefaultScale) {
  const fs::path dir = WorkDir();
  std::mt19937_64 rng(20270105);
  const auto write = [&](const std::string& name, const kalvet::Spectrum& s) {
    std::ofstream out(dir / name);
    out.precision(17);
    for (std::size_t i = 0; i < s.wavelength.size(); ++i) out << s.wavelength[i] << '\t' << s.intensity[i] << '\n';
    return (dir / name).string();
  };
  const kalvet::testing::SyntheticGaugeSpectrum sm =
      kalvet::testing::RandomSamarium(kalvet::testing::SamariumCase::kClean, rng);
  const kalvet::testing::SyntheticGaugeSpectrum cbn = kalvet::testing::RandomCbn(kalvet::testing::CbnCase::kClean, rng);
  const kalvet::testing::DiamondCase diamond = kalvet::testing::SeededDiamondSet(1, 20270106).front();
  struct Case {
    std::string file;
    const char* keys;
    double line;
  };
  const Case cases[] = {
      {write("sm.txt", kalvet::testing::MakeSpectrum(sm, rng)),
       "\"scale\":\"datchi1997\",\"flags\":[],\"gauge\":\"samarium\"", sm.lines[0].centre},
      {write("diamond.txt", diamond.spectrum), "\"scale\":\"akahama2006\",\"flags\":[],\"gauge\":\"diamond\"",
       diamond.truth},
      {write("cbn.txt", kalvet::testing::MakeSpectrum(cbn, rng)),
       "\"pressure\":null,\"pressure_uncertainty\":null,\"scale\":null,\"flags\":[],\"gauge\":\"cbn\"",
       cbn.lines[0].centre},
  };
  for (const Case& c : cases) {
    const RunResult r = RunFit({"--json", c.file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_NE(r.out.find(c.keys), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"r1\""), std::string::npos) << "the ruby's keys are the ruby's: " << r.out;
    const std::size_t at = r.out.find("\"line\":") + 7;
    const double line = std::stod(r.out.substr(at));
    const std::size_t uat = r.out.find("\"line_uncertainty\":") + 19;
    EXPECT_LT(std::fabs(line - c.line), 3 * std::stod(r.out.substr(uat))) << r.out;
  }
}

// A ruby's spectrum written against Raman shift from a 532 nm laser: told
// from its range, it is fitted in nm once the laser is known, to the same
// R1 as the spectrum in nm; without the laser no ruby line is read.
TEST(FitCli, ARamanShiftAxisIsTurnedIntoWavelengthsByTheLaser) {
  const fs::path dir = WorkDir();
  const std::string nm = WriteSpectrum(dir / "nm.txt", 700.0).string();
  std::ifstream in(nm);
  std::string title;
  std::getline(in, title);
  std::ofstream shifted(dir / "shift.txt");
  shifted.precision(17);
  for (double x = 0, y = 0; in >> x >> y;) shifted << 1e7 / 532.0 - 1e7 / x << '\t' << y << '\n';
  shifted.close();
  const std::string shift = (dir / "shift.txt").string();
  const RunResult direct = RunFit({"--json", nm});
  const RunResult turned = RunFit({"--json", "--laser", "532", shift});
  ASSERT_EQ(direct.exitCode, 0) << direct.err;
  ASSERT_EQ(turned.exitCode, 0) << turned.err;
  const auto number = [](const std::string& line, const std::string& key) {
    const std::size_t at = line.find("\"" + key + "\":") + key.size() + 3;
    return std::stod(line.substr(at, line.find(',', at) - at));
  };
  EXPECT_NEAR(number(turned.out, "r1"), number(direct.out, "r1"), 1e-6) << turned.out;
  EXPECT_NE(turned.out.find("\"axis\":\"cm-1\",\"axis_guessed\":true"), std::string::npos) << turned.out;
  const RunResult unturned = RunFit({"--gauge", "ruby", shift});
  EXPECT_EQ(unturned.exitCode, 1);
  EXPECT_NE(unturned.out.find("is in cm-1: --laser NM gives the laser to turn it by"), std::string::npos)
      << unturned.out;
}

TEST(FitCli, FailingFileGivesItsLineAndTheOthersGoOn) {
  const fs::path dir = WorkDir();
  const std::string good = WriteSpectrum(dir / "good.txt", 694.25).string();
  std::ofstream(dir / "bad.txt") << "694.1 10\n694.3 20\n694.2 30\n";
  const std::string bad = (dir / "bad.txt").string();
  const std::string missing = (dir / "missing.txt").string();
  const RunResult r = RunFit({bad, missing, good});
  EXPECT_EQ(r.exitCode, 1);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], bad + "\terror: " + bad + ":3: wavelength 694.2 breaks the ascending order of the rows before");
  EXPECT_EQ(lines[1], missing + "\terror: " + missing + ": cannot open: No such file or directory");
  EXPECT_EQ(Fields(lines[2]).size(), 11u);

  const RunResult json = RunFit({"--json", missing});
  EXPECT_EQ(json.exitCode, 1);
  EXPECT_EQ(json.out,
            "{\"file\":\"" + missing + "\",\"error\":\"" + missing + ": cannot open: No such file or directory\"}\n");
}

// Files fitted side by side still give their lines in the order named, each
// as one thread gives it, errors and plots among them.
TEST(FitCli, LinesKeepTheFilesOrderWhateverTheJobs) {
  const fs::path dir = WorkDir();
  std::vector<std::string> files;
  for (int i = 0; i < 24; ++i) {
    if (i % 7 == 3) {
      files.push_back((dir / ("missing" + std::to_string(i) + ".txt")).string());
    } else {
      const double r1 = 694.25 + 1.5 * i;
      files.push_back(WriteSpectrum(dir / ("s" + std::to_string(i) + ".txt"), r1, static_cast<unsigned>(i)).string());
    }
  }
  std::vector<std::string> oneAtATime = {"--jobs", "1", "--plot", (dir / "plots1/").string()};
  oneAtATime.insert(oneAtATime.end(), files.begin(), files.end());
  const RunResult one = RunFit(oneAtATime);
  EXPECT_EQ(one.exitCode, 1);
  ASSERT_EQ(Lines(one.out).size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(Fields(Lines(one.out)[i])[0], files[i]);
  for (const std::string jobs : {"2", "5", "64"}) {
    std::vector<std::string> args = {"--jobs", jobs, "--plot", (dir / ("plots" + jobs + "/")).string()};
    args.insert(args.end(), files.begin(), files.end());
    const RunResult r = RunFit(args);
    EXPECT_EQ(r.exitCode, 1) << jobs;
    EXPECT_EQ(r.out, one.out) << jobs;
    for (int i : {0, 23})
      EXPECT_EQ(ReadFile(dir / ("plots" + jobs) / ("s" + std::to_string(i) + ".png")),
                ReadFile(dir / "plots1" / ("s" + std::to_string(i) + ".png")));
  }
}

// A FIFO would block the batch and a device never end: each gets its error
// line at once and the files after it are still fitted.
TEST(FitCli, RefusesWhatIsNotARegularFile) {
  const fs::path dir = WorkDir();
  const std::string good = WriteSpectrum(dir / "good.txt", 694.25).string();
  const std::string fifo = (dir / "fifo.txt").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << "cannot make a FIFO in " << dir;
  const std::string folder = (dir / "folder").string();
  fs::create_directories(folder);
  const RunResult r = RunFit({fifo, "/dev/zero", folder, good});
  EXPECT_EQ(r.exitCode, 1);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[0], fifo + "\terror: " + fifo + ": not a regular file");
  EXPECT_EQ(lines[1], "/dev/zero\terror: /dev/zero: not a regular file");
  EXPECT_EQ(lines[2], folder + "\terror: " + folder + ": is a directory, not a spectrum file");
  EXPECT_EQ(Fields(lines[3]).size(), 11u);
}

// A tab, a newline, a terminal command, a byte that is not UTF-8 and a
// backslash in a file name: one line, one field, and the bytes recoverable.
TEST(FitCli, EscapesFileNames) {
  const fs::path dir = WorkDir();
  const std::string name = (dir / "a\tb\nc\x1b[31m\xff\\.txt").string();
  WriteSpectrum(name, 694.25);
  const std::string missing = (dir /
                               "\xc2\x9b"
                               "2J.txt")
                                  .string();

  const RunResult tsv = RunFit({name, missing});
  EXPECT_EQ(tsv.exitCode, 1);
  const std::vector<std::string> lines = Lines(tsv.out);
  ASSERT_EQ(lines.size(), 2u) << tsv.out;
  const std::vector<std::string> fields = Fields(lines[0]);
  ASSERT_EQ(fields.size(), 11u) << lines[0];
  EXPECT_EQ(fields[0], dir.string() + "/a\\tb\\nc\\x1b[31m\\xff\\\\.txt");
  const std::string escapedMissing = dir.string() +
                                     "/\\xc2\\x9b"
                                     "2J.txt";
  EXPECT_EQ(lines[1], escapedMissing + "\terror: " + escapedMissing + ": cannot open: No such file or directory");

  const RunResult json = RunFit({"--json", name});
  EXPECT_EQ(json.exitCode, 0) << json.err;
  const std::string file = "{\"file\":\"" + dir.string() + "/a\\u0009b\\u000ac\\u001b[31m\\udcff\\\\.txt\",";
  EXPECT_EQ(json.out.substr(0, file.size()), file);
}

// Noise-free counts of 1e200 under a hump that the model lacks (too
// narrow for a curved background): a reduced chi-square in the millions,
// still a short field.
TEST(FitCli, HugeReducedChiSquareStaysShort) {
  const fs::path dir = WorkDir();
  kalvet::testing::SyntheticDoublet d;
  const kalvet::Spectrum s = kalvet::testing::MakeSpectrum(d, nullptr);
  std::ofstream huge(dir / "huge.txt");
  huge.precision(17);
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) {
    const double x = s.wavelength[i] - d.r1;
    huge << s.wavelength[i] << '\t' << (s.intensity[i] + 8000 * std::exp(-x * x / 2)) * 1e200 << '\n';
  }
  huge.close();
  const RunResult r = RunFit({(dir / "huge.txt").string()});
  const std::vector<std::string> fields = Fields(r.out);
  ASSERT_EQ(fields.size(), 11u) << r.out << r.err;
  EXPECT_LE(fields[5].size(), 10u) << fields[5];
  EXPECT_GT(std::stod(fields[5]), 1e5) << fields[5];
}

// One line alone has no R2: an empty field in the table, null in JSON.
TEST(FitCli, SingleLineHasNoR2) {
  const fs::path dir = WorkDir();
  kalvet::testing::SyntheticDoublet d;
  d.height2 = 0;
  const std::string a = WriteDoublet(dir / "single.txt", d).string();
  const RunResult tsv = RunFit({a});
  ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
  const std::vector<std::string> fields = Fields(Lines(tsv.out).at(0));
  ASSERT_EQ(fields.size(), 11u) << tsv.out;
  EXPECT_NEAR(std::stod(fields[1]), d.r1, 0.002);
  EXPECT_EQ(fields[3], "");
  EXPECT_EQ(fields[8], "no-doublet");
  const RunResult json = RunFit({"--json", a});
  EXPECT_NE(json.out.find("\"r2\":null,"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"fwhm_r2\":null,"), std::string::npos) << json.out;
}

// A line that no ruby gives has no pressure (empty fields, null in JSON)
// and says so; a pressure the scale was not calibrated for is printed and
// flagged, but an ambient ruby's small negative reading is not.
TEST(FitCli, RangeFlagsAndNoPressureForWhatNoRubyGives) {
  const fs::path dir = WorkDir();
  kalvet::testing::SyntheticDoublet raman;  // R1 and R2 as Raman shifts from 532 nm, in cm-1
  raman.r1 = 4393;
  raman.r2 = 4364;
  raman.fwhm1 = raman.fwhm2 = 10;
  raman.first = 4250;
  raman.spacing = 1;
  raman.points = 300;
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> options;
    const char* flags;
    bool pressure;
  };
  const Case cases[] = {
      {"ambient, -0.14 GPa", WriteSpectrum(dir / "ambient.txt", 694.25).string(), {}, "-", true},
      {"ambient on a scale from 6 GPa", (dir / "ambient.txt").string(), {"--scale", "mao1978"}, "outside-scale", true},
      {"-4.9 GPa", WriteSpectrum(dir / "stretched.txt", 692.5).string(), {}, "outside-scale", true},
      {"16 GPa on a scale to 19.5 GPa",
       WriteSpectrum(dir / "16gpa.txt", 700).string(),
       {"--scale", "piermarini1975"},
       "-",
       true},
      {"46 GPa on a scale to 19.5 GPa",
       WriteSpectrum(dir / "46gpa.txt", 711.05).string(),
       {"--scale", "piermarini1975"},
       "outside-scale",
       true},
      {"R1 at 650 nm", WriteSpectrum(dir / "650nm.txt", 650).string(), {}, "not-ruby", false},
      {"Raman shifts",
       WriteDoublet(dir / "raman.txt", raman).string(),
       {},
       "no-doublet,model-mismatch,not-ruby",
       false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    args.push_back(c.file);
    const RunResult tsv = RunFit(args);
    ASSERT_EQ(tsv.exitCode, 0) << c.name << ": " << tsv.err;
    const std::vector<std::string> fields = Fields(Lines(tsv.out).at(0));
    ASSERT_EQ(fields.size(), 11u) << c.name << ": " << tsv.out;
    EXPECT_EQ(fields[8], c.flags) << c.name << ": " << tsv.out;
    EXPECT_EQ(fields[6].empty(), !c.pressure) << c.name << ": " << tsv.out;
    EXPECT_EQ(fields[7].empty(), !c.pressure) << c.name << ": " << tsv.out;
    args.insert(args.begin(), "--json");
    const std::string json = RunFit(args).out;
    EXPECT_EQ(json.find("\"pressure\":null,\"pressure_uncertainty\":null,") == std::string::npos, c.pressure)
        << c.name << ": " << json;
  }
}

struct UsageCase {
  std::vector<std::string> args;
  std::string message;
};

// Under a German locale --reference and --temperature both take the
// decimal comma, as kalvet-convert does, and neither takes the point.
TEST(FitCli, ReferenceAndTemperatureWithTheLocalesSeparator) {
  ASSERT_EQ(kalvet::test::GermanLocaleProblem(), "");
  const fs::path dir = WorkDir();
  const std::string a = WriteSpectrum(dir / "a.txt", 700.0).string();
  const std::string pressure = Fields(Lines(RunFit({"--reference", "694.2", "--temperature", "300.5", a}).out)[0])[6];
  const RunResult comma =
      RunFit({"--reference", "694,2", "--temperature", "300,5", a}, "", kalvet::test::kGermanLocale);
  ASSERT_EQ(comma.exitCode, 0) << comma.err;
  EXPECT_EQ(Fields(comma.out)[6], pressure);
  const std::vector<UsageCase> points = {
      {{"--reference", "694.2", a}, "kalvet-fit: reference: '694.2' is not a valid floating point value\n"},
      {{"--temperature", "300.5", a}, "kalvet-fit: temperature: '300.5' is not a valid floating point value\n"},
  };
  for (const UsageCase& c : points) {
    const RunResult r = RunFit(c.args, "", kalvet::test::kGermanLocale);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_EQ(r.err, c.message);
  }
}

TEST(FitCli, StandardInput) {
  const fs::path dir = WorkDir();
  const std::string text = ReadFile(WriteSpectrum(dir / "a.txt", 694.25));
  const RunResult r = RunFit({"-"}, text);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 2), "-\t");
}

TEST(FitCli, SameFileSameBytes) {
  const fs::path dir = WorkDir();
  const std::string a = WriteSpectrum(dir / "a.txt", 720.0).string();
  EXPECT_EQ(RunFit({"--json", a}).out, RunFit({"--json", a}).out);
}

TEST(FitCli, ReferenceSpectrumIsTheZeroOfPressure) {
  const fs::path dir = WorkDir();
  const std::string ambient = WriteSpectrum(dir / "ambient.txt", 694.25, 1).string();
  const std::string same = WriteSpectrum(dir / "same.txt", 694.25, 1).string();
  const std::string sample = WriteSpectrum(dir / "sample.txt", 700.0, 2).string();
  const RunResult r = RunFit({"--reference-spectrum", ambient, same, sample});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Fields(lines[0])[6], "0.000");
  // 700 nm against 694.25 rather than 694.3: a little more than 16.066 GPa.
  EXPECT_NEAR(std::stod(Fields(lines[1])[6]), 16.21, 0.03);
}

TEST(FitCli, TemperatureMovesThePressure) {
  const fs::path dir = WorkDir();
  const std::string a = WriteSpectrum(dir / "a.txt", 700.0).string();
  const double atRoom = std::stod(Fields(Lines(RunFit({a}).out)[0])[6]);
  const double hot = std::stod(Fields(Lines(RunFit({"--temperature", "500", a}).out)[0])[6]);
  const double at296 = std::stod(Fields(Lines(RunFit({"--temperature", "296", a}).out)[0])[6]);
  EXPECT_EQ(at296, atRoom);
  EXPECT_LT(hot, atRoom - 1);  // R1 moves up with temperature, so less of the shift is pressure
}

TEST(FitCli, FitsTheChosenFrameOfAnSpeFile) {
  const fs::path dir = WorkDir();
  const std::string spe = WriteSpe(dir / "ruby.spe", 694.25, 700.0).string();
  const RunResult first = RunFit({spe});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NEAR(std::stod(Fields(Lines(first.out)[0])[1]), 694.25, 0.002);
  const RunResult second = RunFit({"--frame", "2", spe});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_NEAR(std::stod(Fields(Lines(second.out)[0])[1]), 700.0, 0.002);
}

// LabSpec's Raman-shift export states its axis, its laser and when it was
// taken: printed in nm through its own laser, its header first.
TEST(FitCli, LabSpecRamanExportInWavelengthsThroughItsLaser) {
  const std::string file = std::string(KALVET_SPECTRUM_TEST_DATA) + "/labspec/WrightTools-spectrum_wn.txt";
  const RunResult r = RunFit({"--print-spectrum", "--header", "--axis", "nm", file});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GT(lines.size(), 6u);
  EXPECT_EQ(r.out.substr(0, r.out.find("\n# axis")),
            "# acquired: 2021-10-05T10:38:02\n# acquired_from: file\n# exposure_s: 30\n# laser_nm: 532");
  EXPECT_EQ(lines[4], "# axis: nm");
  // Its first row, 24.8558 cm-1 from 532 nm.
  EXPECT_NEAR(std::stod(Fields(lines[5])[0]), 1e7 / (1e7 / 532 - 24.8558), 1e-9);
  const RunResult told = RunFit({"--print-spectrum", "--axis", "nm", "--laser", "514.5", file});
  EXPECT_NEAR(std::stod(Fields(Lines(told.out).at(0))[0]), 1e7 / (1e7 / 514.5 - 24.8558), 1e-9) << "--laser wins";
  const RunResult json = RunFit({"--json", file});
  EXPECT_NE(json.out.find("\"axis\":\"cm-1\",\"axis_guessed\":false,\"acquired\":\"2021-10-05T10:38:02\","
                          "\"acquired_from\":\"file\",\"exposure_s\":30,\"laser_nm\":532}"),
            std::string::npos)
      << json.out;
}

TEST(FitCli, ReadsAndorSif) {
  // Solis's own file: its axis as its .asc export has it (405.23318 ...
  // 454.55334 nm), the counts as they are.
  const std::string raman = std::string(KALVET_SPECTRUM_TEST_DATA) + "/sif/sif_parser-raman1.sif";
  const RunResult printed = RunFit({"--print-spectrum", raman});
  ASSERT_EQ(printed.exitCode, 0) << printed.err;
  const std::vector<std::string> rows = Lines(printed.out);
  ASSERT_EQ(rows.size(), 1024u);
  EXPECT_EQ(rows.front(), "405.2331717361413\t280099");
  EXPECT_EQ(rows.back(), "454.5533376238296\t2923172");

  const fs::path dir = WorkDir();
  const std::string ruby = WriteSif(dir / "ruby.sif", 694.25).string();
  const RunResult fitted = RunFit({ruby});
  ASSERT_EQ(fitted.exitCode, 0) << fitted.err;
  EXPECT_NEAR(std::stod(Fields(Lines(fitted.out)[0])[1]), 694.25, 0.01);
  const RunResult frame = RunFit({"--frame", "2", ruby});
  EXPECT_EQ(frame.exitCode, 1);
  EXPECT_NE((frame.out + frame.err).find(ruby + ": frame 2 asked, the file holds 1"), std::string::npos)
      << frame.out << frame.err;
}

TEST(FitCli, PrintSpectrumWritesWhatWasRead) {
  const fs::path dir = WorkDir();
  kalvet::test::SpeBytes spe;  // 690 + 0.5 p nm, p from 1
  std::ofstream(dir / "small.spe", std::ios::binary) << spe.Build();
  const RunResult r = RunFit({"--print-spectrum", (dir / "small.spe").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "690.5\t10\n691\t20\n691.5\t30\n692\t40\n");

  std::ofstream(dir / "a.csv") << "nm;counts\n694,3;30\n694,25;20,5\n";
  const RunResult text = RunFit({"--print-spectrum", (dir / "a.csv").string()});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_EQ(text.out, "694.25\t20.5\n694.3\t30\n");
}

// LightField frames of two regions of different widths, each frame followed
// by its time stamp: --region 2 gives the second's counts against its own
// slice of the sensor's wavelengths, and the frame's own time.
TEST(FitCli, PrintSpectrumOfTheChosenRegion) {
  const fs::path dir = WorkDir();
  kalvet::test::SpeBytes spe;
  spe.version = 3.0f;
  spe.xdim = 3;
  spe.numFrames = 2;
  spe.values = {1, 2, 3, 7, 8, 10, 20, 30, 70, 80};
  spe.frameMetadata = {kalvet::test::Int64Bytes(0), kalvet::test::Int64Bytes(2'500'000)};
  spe.footer =
      "<SpeFormat version=\"3.0\"><DataFormat><DataBlock type=\"Frame\" count=\"2\" size=\"10\" stride=\"18\">"
      "<DataBlock type=\"Region\" size=\"6\" calibrations=\"1\" width=\"3\" height=\"1\"/>"
      "<DataBlock type=\"Region\" size=\"4\" calibrations=\"2\" width=\"2\" height=\"1\"/></DataBlock>"
      "</DataFormat><MetaFormat><MetaBlock id=\"1\"><TimeStamp event=\"ExposureStarted\" type=\"Int64\" "
      "bitDepth=\"64\" resolution=\"1000000\" absoluteTime=\"2019-06-21T14:03:07.25+02:00\"/></MetaBlock>"
      "</MetaFormat><Calibrations><WavelengthMapping><Wavelength>600.5,601,602,603,604,605.25,606</Wavelength>"
      "</WavelengthMapping><SensorMapping id=\"1\" x=\"0\" width=\"3\"/><SensorMapping id=\"2\" x=\"5\" "
      "width=\"2\"/></Calibrations></SpeFormat>";
  const std::string file = (dir / "regions.spe").string();
  std::ofstream(file, std::ios::binary) << spe.Build();
  const RunResult second = RunFit({"--region", "2", "--frame", "2", "--print-spectrum", "--header", file});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.out,
            "# acquired: 2019-06-21T14:03:09.75+02:00\n# acquired_from: file\n# axis: nm\n605.25\t70\n606\t80\n");
  const RunResult first = RunFit({"--print-spectrum", file});
  EXPECT_EQ(first.out, "600.5\t1\n601\t2\n602\t3\n");
  const RunResult third = RunFit({"--region", "3", "--print-spectrum", file});
  EXPECT_NE(third.exitCode, 0);
  EXPECT_NE(third.err.find("regions.spe: region 3 asked, a frame holds 2"), std::string::npos) << third.err;
}

// --axis prints the spectrum in that unit: a file that states the other one
// turned by the laser; one that states none read as --axis says.
TEST(FitCli, PrintSpectrumInTheAxisAsked) {
  const fs::path dir = WorkDir();
  kalvet::test::SpeBytes spe;  // 690.5 ... 692 nm
  const std::string file = (dir / "small.spe").string();
  std::ofstream(file, std::ios::binary) << spe.Build();
  const RunResult shifted = RunFit({"--print-spectrum", "--header", "--axis", "raman-shift", "--laser", "690", file});
  ASSERT_EQ(shifted.exitCode, 0) << shifted.err;
  const std::vector<std::string> lines = Lines(shifted.out);
  ASSERT_EQ(lines.size(), 8u) << shifted.out;
  EXPECT_EQ(lines[2], "# laser_nm: 690");
  EXPECT_EQ(lines[3], "# axis: cm-1");
  EXPECT_NEAR(std::stod(Fields(lines[4])[0]), 1e7 / 690 - 1e7 / 690.5, 1e-9);
  EXPECT_EQ(Fields(lines[4])[1], "10");
  const RunResult noLaser = RunFit({"--print-spectrum", "--axis", "raman-shift", file});
  EXPECT_EQ(noLaser.exitCode, 1);
  EXPECT_EQ(noLaser.err,
            "kalvet-fit: " + file + ": the spectrum is in nm: --laser NM gives the laser to turn it into cm-1 by\n");
  std::ofstream(dir / "shifts.txt") << "1200\t5\n1300\t6\n";
  const RunResult asSaid = RunFit({"--print-spectrum", "--axis", "nm", (dir / "shifts.txt").string()});
  EXPECT_EQ(asSaid.out, "1200\t5\n1300\t6\n") << asSaid.err;
}

TEST(FitCli, PrintSpectrumWithoutCalibrationNeedsPixels) {
  const fs::path dir = WorkDir();
  kalvet::test::SpeBytes spe;
  spe.coeff = {0, 0};
  const std::string file = (dir / "raw.spe").string();
  std::ofstream(file, std::ios::binary) << spe.Build();
  const RunResult refused = RunFit({"--print-spectrum", file});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "kalvet-fit: " + file + ": no x calibration in the header (use --pixels for pixel numbers)\n");
  const RunResult pixels = RunFit({"--print-spectrum", "--pixels", file});
  ASSERT_EQ(pixels.exitCode, 0) << pixels.err;
  EXPECT_EQ(pixels.out, "1\t10\n2\t20\n3\t30\n4\t40\n");
}

// Measured spectra at 0.76 nm steps, where R1 and R2 merge into one line:
// no doublet can be fitted honestly, and none is claimed; R1 may lie up to
// half the separation above the merged line's centre, and its uncertainty
// says so: the model's part is that half, 0.70 nm near ambient, no less
// and (as no other model moves R1 as far) no more.
TEST(FitCli, UnresolvedRealSpectraClaimNoDoublet) {
  const fs::path folder = fs::path(KALVET_FIT_TEST_DATA) / "real" / "rf2gpa";
  for (const char* name : {"p1.1_RF.txt", "p1.2_RF.txt", "p1.3_RF.txt", "p1.4_RF.txt", "p1.5_RF.txt"}) {
    const RunResult r = RunFit({(folder / name).string()});
    ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err;
    const std::vector<std::string> fields = Fields(Lines(r.out).at(0));
    ASSERT_EQ(fields.size(), 11u) << name << ": " << r.out;
    EXPECT_NE(fields[8].find("no-doublet"), std::string::npos) << name << ": " << fields[8];
    EXPECT_GT(std::stod(fields[2]), 0.3) << name << ": u(R1) hides the merged R2";
    const double halfSeparation = 0.7 * std::pow(std::stod(fields[1]) / 694.25, 2);
    EXPECT_NEAR(std::stod(fields[9]), halfSeparation, 0.006) << name << ": the model's part of u(R1)";
    EXPECT_GE(std::stod(fields[2]), std::stod(fields[9])) << name << ": u(R1) holds the model's part";
    EXPECT_GT(std::stod(fields[4]), 0.76) << name << ": R2 claimed to better than a step";
    EXPECT_NEAR(std::stod(fields[1]), 694.0, 0.5) << name << ": near ambient";
  }
}

// Measured doublets with good fits: the pseudo-Voigt's small misfit to
// real lines is no model mismatch, and nothing makes the fit poor.
TEST(FitCli, RealDoubletsAreNeitherMismatchedNorPoor) {
  const fs::path folder = fs::path(KALVET_FIT_TEST_DATA) / "real" / "pruby";
  for (const char* name : {"test_data1.txt", "test_data2.txt"}) {
    const RunResult r = RunFit({(folder / name).string()});
    ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err;
    const std::vector<std::string> fields = Fields(Lines(r.out).at(0));
    ASSERT_EQ(fields.size(), 11u) << name << ": " << r.out;
    EXPECT_EQ(fields[8].find("model-mismatch"), std::string::npos) << name << ": " << fields[8];
    EXPECT_EQ(fields[8].find("poor-fit"), std::string::npos) << name << ": " << fields[8];
  }
}

// The same spectrum in counts and divided by its peak: one R1, one
// relative uncertainty, whatever the weighting.
TEST(FitCli, ResultDoesNotDependOnTheIntensityUnit) {
  const fs::path dir = WorkDir();
  std::ifstream counts(WriteSpectrum(dir / "counts.txt", 700.0));
  std::ofstream normalised(dir / "normalised.txt");
  std::string title;
  std::getline(counts, title);
  normalised.precision(17);
  double wavelength = 0, value = 0;
  while (counts >> wavelength >> value) normalised << wavelength << '\t' << value / 20500 << '\n';
  normalised.close();
  for (const char* weights : {"noise", "none"}) {
    const RunResult r =
        RunFit({"--weights", weights, (dir / "counts.txt").string(), (dir / "normalised.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    const std::vector<std::string> a = Fields(lines[0]), b = Fields(lines[1]);
    for (const std::size_t field : {1u, 2u, 3u, 5u, 6u, 7u, 8u, 9u})
      EXPECT_EQ(a[field], b[field]) << weights << " field " << field;
  }
}

TEST(FitCli, UsageErrorsExitTwo) {
  const fs::path dir = WorkDir();
  const std::string a = WriteSpectrum(dir / "a.txt", 694.25).string();
  const std::string compressed = WriteSpectrum(dir / "compressed.txt", 725.0).string();  // about 100 GPa
  const std::vector<UsageCase> cases = {
      {{}, "kalvet-fit: no spectrum file given\n"},
      {{"--bogus", a}, "kalvet-fit: unknown option --bogus\n"},
      {{"--scale", "nobody1999", a}, "kalvet-fit: unknown scale 'nobody1999' (known: mao1986,"},
      {{"--reference", "694.3", "--reference-spectrum", a, a},
       "kalvet-fit: --reference and --reference-spectrum exclude each other\n"},
      {{"--reference", "600", a}, "kalvet-fit: the reference must be above 680 nm: '600'\n"},
      {{"--reference", "1e6", a}, "kalvet-fit: the reference must lie between 680 and 710 nm: '1e6'\n"},
      {{"--reference", "710", a}, "kalvet-fit: the reference must lie between 680 and 710 nm: '710'\n"},
      {{"--reference-spectrum", compressed, a}, "kalvet-fit: reference spectrum " + compressed + ": R1 at 725.0"},
      {{"--reference", "abc", a}, "kalvet-fit: reference: 'abc' is not a valid floating point value\n"},
      {{"--columns", "2,2", a}, "kalvet-fit: --columns needs two different column numbers from 1, as X,Y: '2,2'\n"},
      {{"--profile", "voigt", a}, "kalvet-fit: unknown profile 'voigt' (pseudo-voigt, lorentzian or gaussian)\n"},
      {{"--weights", "poisson", a}, "kalvet-fit: unknown weighting 'poisson' (noise, counts or none)\n"},
      {{"--temperature", "hot", a}, "kalvet-fit: temperature: 'hot' is not a valid floating point value\n"},
      {{"--temperature", "5000", a}, "kalvet-fit: temperature 5000 K is outside 0-900 K"},
      {{"--plot", (dir / "p.jpg").string(), a}, "kalvet-fit: --plot needs a .png or .svg file name, or a directory: "},
      {{"--plot", (dir / "p.png").string(), a, a},
       "kalvet-fit: --plot names one file; give a directory to plot several spectra\n"},
      {{"--frame", "0", a}, "kalvet-fit: --frame needs a frame number from 1: '0'\n"},
      {{"--region", "x", a}, "kalvet-fit: --region needs a region number from 1: 'x'\n"},
      {{"--rows", "3", a}, "kalvet-fit: --rows needs rows from 1 as A:B with A <= B: '3'\n"},
      {{"--rows", "4:2", a}, "kalvet-fit: --rows needs rows from 1 as A:B with A <= B: '4:2'\n"},
      {{"--gauge", "quartz", a}, "kalvet-fit: unknown gauge 'quartz' (ruby, samarium, diamond or cbn)\n"},
      {{"--gauge", "samarium", "--reference", "700", a},
       "kalvet-fit: the reference of the samarium must be its ambient line in nm: '700'\n"},
      {{"--gauge", "samarium", "--temperature", "500", a},
       "kalvet-fit: --temperature corrects the ruby's line only: the samarium has no correction here\n"},
      {{"--axis", "ev", a}, "kalvet-fit: unknown axis 'ev' (nm or raman-shift)\n"},
      {{"--laser", "green", a}, "kalvet-fit: --laser needs the laser's wavelength in nm: 'green'\n"},
      {{"--laser", "-532", a}, "kalvet-fit: --laser needs the laser's wavelength in nm: '-532'\n"},
      {{"--scale", "mao1986", "--scale", "mao1978", a},
       "kalvet-fit: two scales for the ruby: 'mao1986' and 'mao1978'\n"},
      {{"--jobs", "0", a}, "kalvet-fit: --jobs needs a number of files from 1 to 256: '0'\n"},
      {{"--jobs", "257", a}, "kalvet-fit: --jobs needs a number of files from 1 to 256: '257'\n"},
      {{"--print-spectrum", a, a}, "kalvet-fit: --print-spectrum prints one file\n"},
      {{"--print-spectrum", "--json", a}, "kalvet-fit: --print-spectrum prints the spectrum only"},
      {{"--json", "--csv", a}, "kalvet-fit: --json and --csv exclude each other"},
      {{"--plot", (dir / "plots/").string(), a, (dir / "b/a.csv").string()},
       "kalvet-fit: --plot: " + a + " and " + (dir / "b/a.csv").string() + " would both be plotted to " +
           (dir / "plots/a.png").string() + "\n"},
  };
  for (const UsageCase& c : cases) {
    const RunResult r = RunFit(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_EQ(r.err.substr(0, c.message.size()), c.message);
    EXPECT_EQ(r.out, "");
  }
}

TEST(FitCli, PlotsPngSvgAndDirectory) {
  const fs::path dir = WorkDir();
  const std::string a = WriteSpectrum(dir / "a.txt", 694.25).string();
  const std::string b = WriteSpectrum(dir / "b.txt", 710.0).string();
  ASSERT_EQ(RunFit({"--plot", (dir / "a.png").string(), a}).exitCode, 0);
  EXPECT_EQ(ReadFile(dir / "a.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  ASSERT_EQ(RunFit({"--plot", (dir / "a.svg").string(), a}).exitCode, 0);
  const std::string svg = ReadFile(dir / "a.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("Wavelength (nm)"), std::string::npos);
  const RunResult r = RunFit({"--plot", (dir / "plots/").string(), a, b});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(fs::file_size(dir / "plots/a.png") > 1000);
  EXPECT_TRUE(fs::file_size(dir / "plots/b.png") > 1000);
}

// A spectrum deep in folders: its path gives way at the start in the
// plot's second title line, which keeps the file's name, the numbers and
// the flags within the picture.
TEST(FitCli, PlotTitleKeepsTheFileNameAndFlagsOfALongPath) {
  const fs::path deep = WorkDir() / std::string(120, 'd');
  fs::create_directories(deep);
  const std::string a = WriteSpectrum(deep / "ruby.txt", 692.5).string();  // below ambient: a flag
  ASSERT_EQ(RunFit({"--plot", (deep / "ruby.svg").string(), a}).exitCode, 0);
  const std::string svg = ReadFile(deep / "ruby.svg");
  // The line's runs of text, as the SVG writer splits them by font.
  std::string text;
  for (std::size_t at = svg.find(" y=\"64\""); at != std::string::npos; at = svg.find(" y=\"64\"", at + 1)) {
    const std::size_t start = svg.find('>', at) + 1;
    text += svg.substr(start, svg.find("</text>", start) - start);
  }
  EXPECT_EQ(text.substr(0, 3), "\u2026") << text;
  EXPECT_EQ(text.find(std::string(120, 'd')), std::string::npos) << text;
  EXPECT_NE(text.find("flags: outside-scale"), std::string::npos) << text;
}

// A full disk: the plot's failure is told and counted, the result line kept.
TEST(FitCli, PlotOnAFullDiskFails) {
  const fs::path dir = WorkDir();
  const std::string a = WriteSpectrum(dir / "a.txt", 694.25).string();
  for (const char* name : {"full.svg", "full.png"}) {
    const fs::path plot = dir / name;
    fs::create_symlink("/dev/full", plot);
    const RunResult r = RunFit({"--plot", plot.string(), a});
    EXPECT_EQ(r.exitCode, 1) << name;
    EXPECT_EQ(r.err, "kalvet-fit: " + plot.string() + ": cannot write the plot: No space left on device\n");
    EXPECT_EQ(Fields(r.out).size(), 11u) << r.out;
  }
}

// The plots' module is loaded only for a PNG plot, from beside the program or
// its installation's lib/kalvet/plugins/: a copy of the program alone still fits,
// draws SVG, and says that it cannot draw PNG.
TEST(FitCli, PlotWithoutItsModuleFailsAndStillFits) {
  const fs::path dir = WorkDir();
  const std::string a = WriteSpectrum(dir / "a.txt", 694.25).string();
  const fs::path alone = dir / "bin/kalvet-fit";
  fs::create_directories(alone.parent_path());
  fs::copy_file(KALVET_FIT_PATH, alone);
  const RunResult fitted = RunFit({a}, "", "C", alone.string());
  EXPECT_EQ(fitted.exitCode, 0) << fitted.err;
  const RunResult r = RunFit({"--plot", (dir / "a.png").string(), a}, "", "C", alone.string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.starts_with("kalvet-fit: cannot load the plot module " +
                                (dir / "lib/kalvet/plugins/kalvet-fit-plot.so").string() + ": "))
      << r.err;
  EXPECT_EQ(r.out, fitted.out);
  EXPECT_FALSE(fs::exists(dir / "a.png"));
  const RunResult svg = RunFit({"--plot", (dir / "a.svg").string(), a}, "", "C", alone.string());
  EXPECT_EQ(svg.exitCode, 0) << svg.err;
  EXPECT_EQ(svg.out, fitted.out);
  EXPECT_NE(ReadFile(dir / "a.svg").find("Wavelength (nm)"), std::string::npos);
}

TEST(FitCli, Version) {
  WorkDir();
  const RunResult r = RunFit({"--version"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "kalvet-fit " KALVET_VERSION "\n");
}

}  // namespace
