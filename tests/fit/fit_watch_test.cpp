// SPDX-License-Identifier: MIT
// kalvet-fit --watch run as a user runs it: spectra written into the folder
// it follows, whole, in pieces (held open, or closed between them), moved in,
// many at once, under temporary names; files and the folder unreadable, then
// fixed; a file swapped for a FIFO; the folder full before, removed and made
// again; ended by a signal. Waits poll for the expected output with generous
// time limits instead of sleeping.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/fitting/synthetic_spectrum.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kPatience = 60s;  // for what should come within a second

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string FileField(const std::string& line) { return line.substr(0, line.find('\t')); }
std::string AfterFileField(const std::string& line) { return line.substr(line.find('\t')); }
// A table line's fields up to the gauge: the acquisition after them (with
// --header) holds the file's modification time, which a copy does not keep.
std::string FitFields(const std::string& line) {
  std::size_t at = 0;
  for (int tabs = 0; tabs < 11 && at != std::string::npos; ++tabs) at = line.find('\t', at + 1);
  return line.substr(0, at);
}

// A spectrum file's text, R1 at `r1`, its R2 1.4 nm below, Poisson noise.
std::string SpectrumText(double r1, unsigned seed) {
  kalvet::testing::SyntheticDoublet d;
  d.r1 = r1;
  d.r2 = r1 - 1.4;
  d.first = r1 - 14;
  std::mt19937_64 rng(seed);
  const kalvet::Spectrum s = kalvet::testing::MakeSpectrum(d, &rng);
  std::ostringstream out;
  out << "Wavelength (nm)\tCounts\n";
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) out << s.wavelength[i] << '\t' << s.intensity[i] << '\n';
  return out.str();
}

// A directory of its own in the build tree for each test, emptied.
fs::path WorkDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path dir = fs::path(KALVET_FIT_TEST_WORK) / (std::string(info->test_suite_name()) + "." + info->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

struct Exit {
  int code = -1;
  std::string out;
  std::string err;
};

// Polls until `done`, or until it is past waiting for.
template <typename Done>
void WaitUntil(Done done) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(20ms);
}

// A kalvet-fit started in the background, its output and errors in files;
// run by `runner` (a program and its arguments before kalvet-fit's) if given.
class Fitter {
 public:
  Fitter(const fs::path& dir, std::vector<std::string> args, std::vector<std::string> runner = {})
      : out_(dir / "out"), err_(dir / "err") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    args.insert(args.begin(), KALVET_FIT_PATH);
    args.insert(args.begin(), runner.begin(), runner.end());
    const std::string program = args.front();
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Fitter() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Fitter(const Fitter&) = delete;
  Fitter& operator=(const Fitter&) = delete;

  bool Started() const { return pid_ > 0; }
  std::string Out() const { return ReadFile(out_); }
  std::string Err() const { return ReadFile(err_); }

  // The output's lines once there are `count`, or what there is when they
  // do not come in time.
  std::vector<std::string> WaitForLines(std::size_t count) const {
    WaitUntil([&] { return Lines(Out()).size() >= count; });
    return Lines(Out());
  }
  // Standard error once it holds `text`.
  std::string WaitForError(const std::string& text) const {
    WaitUntil([&] { return Err().find(text) != std::string::npos; });
    return Err();
  }

  Exit Stop(int signal) {
    kill(pid_, signal);
    return Wait();
  }

  // Its end within `time` of the signal, or nullopt (it is killed then).
  std::optional<Exit> StopWithin(int signal, std::chrono::milliseconds time) {
    kill(pid_, signal);
    const auto end = std::chrono::steady_clock::now() + time;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > end) return std::nullopt;
      std::this_thread::sleep_for(10ms);
    }
    pid_ = -1;
    return Exit{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Out(), Err()};
  }

  // Its end.
  Exit Wait() {
    Exit exit;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    exit.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    exit.out = Out();
    exit.err = Err();
    return exit;
  }

 private:
  fs::path out_;
  fs::path err_;
  pid_t pid_ = -1;
};

// The line that kalvet-fit gives for the file named on its command line,
// without its first field.
std::string FittedAlone(const fs::path& work, const fs::path& file, const std::vector<std::string>& options = {}) {
  const fs::path copy = work / "alone" / file.filename();
  fs::create_directories(copy.parent_path());
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
  std::vector<std::string> args = options;
  args.push_back(copy.string());
  Fitter fitter(work / "alone", args);
  const std::vector<std::string> lines = Lines(fitter.Wait().out);
  return lines.size() == 1 ? AfterFileField(lines[0]) : "no line";
}

// The started watch, once it follows the folder (its header is written then).
struct Watch {
  fs::path work;
  fs::path folder;
  std::unique_ptr<Fitter> fitter;
};

Watch StartWatch(std::vector<std::string> extra = {}, std::vector<std::string> runner = {}) {
  Watch w;
  w.work = WorkDir();
  w.folder = w.work / "folder";
  fs::create_directories(w.folder);
  std::vector<std::string> args = {"--header", "--watch", w.folder.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  w.fitter = std::make_unique<Fitter>(w.work, args, std::move(runner));
  return w;
}

// What runs kalvet-fit as a user whom permissions bind: root reads any file,
// so as root it runs as nobody.
std::vector<std::string> AsUserBoundByPermissions() {
  if (geteuid() != 0) return {};
  return {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
}

// The header is written once the folder is followed.
#define ASSERT_WATCHING(w)                                            \
  do {                                                                \
    ASSERT_TRUE((w).fitter->Started());                               \
    ASSERT_EQ((w).fitter->WaitForLines(1).size(), 1u) << "no header"; \
  } while (false)

TEST(FitWatch, WholeMovedLinkedAndPiecewiseFilesGiveTheirLineOnce) {
  Watch w = StartWatch();
  ASSERT_WATCHING(w);
  const fs::path outside = w.work / "outside";
  fs::create_directories(outside);
  const std::string whole = SpectrumText(700.0, 1);
  WriteFile(w.folder / "whole.txt", whole);
  WriteFile(outside / "moved.txt", SpectrumText(705.0, 2));
  fs::rename(outside / "moved.txt", w.folder / "moved.txt");
  // A copying tool's partial file under a dot name, renamed when done.
  WriteFile(w.folder / ".renamed.txt.part", SpectrumText(710.0, 3));
  fs::rename(w.folder / ".renamed.txt.part", w.folder / "renamed.txt");
  // A hard link brings no writer's notification: the file is judged by looks.
  WriteFile(outside / "linked.txt", SpectrumText(715.0, 4));
  fs::create_hard_link(outside / "linked.txt", w.folder / "linked.txt");
  // Written in pieces with pauses longer than a file needs to look steady;
  // its first half alone would fit to another R1.
  const std::string pieces = SpectrumText(720.0, 5);
  {
    std::ofstream out(w.folder / "pieces.txt", std::ios::binary);
    for (std::size_t at = 0; at < pieces.size(); at += pieces.size() / 4 + 1) {
      out << pieces.substr(at, pieces.size() / 4 + 1) << std::flush;
      std::this_thread::sleep_for(700ms);
    }
  }
  const std::vector<std::string> lines = w.fitter->WaitForLines(6);
  const Exit exit = w.fitter->Stop(SIGINT);
  EXPECT_EQ(exit.code, 0) << exit.err;
  EXPECT_EQ(exit.err, "");
  const std::vector<std::string> all = Lines(exit.out);
  ASSERT_EQ(all.size(), 6u) << exit.out;
  std::map<std::string, std::string> lineOf;
  for (std::size_t i = 1; i < all.size(); ++i) lineOf[fs::path(FileField(all[i])).filename().string()] = all[i];
  ASSERT_EQ(lineOf.size(), 5u) << exit.out;
  for (const char* name : {"whole.txt", "moved.txt", "renamed.txt", "linked.txt", "pieces.txt"}) {
    ASSERT_TRUE(lineOf.contains(name)) << name << "\n" << exit.out;
    EXPECT_EQ(FileField(lineOf[name]), (w.folder / name).string());
    EXPECT_EQ(AfterFileField(FitFields(lineOf[name])), FittedAlone(w.work, w.folder / name)) << name;
  }
}

// A writer that closes the file between pieces, with pauses of 0.3-1 s (a
// program appending each accumulation): each file gives one line, of the
// whole file, and no error.
TEST(FitWatch, WriterThatClosesBetweenPiecesGivesOneWholeLine) {
  Watch w = StartWatch();
  ASSERT_WATCHING(w);
  constexpr int kFiles = 6;
  std::vector<std::thread> writers;
  for (int f = 0; f < kFiles; ++f) {
    writers.emplace_back([&w, f] {
      std::mt19937 rng(static_cast<unsigned>(f));
      std::uniform_int_distribution<int> pause(300, 1000);
      const std::string text = SpectrumText(700.0 + f, 20U + static_cast<unsigned>(f));
      const std::size_t piece = text.size() / 4 + 1;
      for (std::size_t at = 0; at < text.size(); at += piece) {
        if (at > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng)));
        std::ofstream(w.folder / ("closing" + std::to_string(f) + ".txt"), std::ios::binary | std::ios::app)
            << text.substr(at, piece);
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  w.fitter->WaitForLines(1 + kFiles);
  std::this_thread::sleep_for(2s);  // no later line either
  const Exit exit = w.fitter->Stop(SIGINT);
  EXPECT_EQ(exit.err, "");
  const std::vector<std::string> lines = Lines(exit.out);
  ASSERT_EQ(lines.size(), 1u + kFiles) << exit.out;
  std::set<std::string> files;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const fs::path file = FileField(lines[i]);
    files.insert(file.filename().string());
    EXPECT_EQ(AfterFileField(FitFields(lines[i])), FittedAlone(w.work, file)) << lines[i];
  }
  EXPECT_EQ(files.size(), static_cast<std::size_t>(kFiles)) << exit.out;
}

// Temporary names (renamed 50 ms after writing, or left), logs, settings and
// the XML beside an SPE give no line and no word; an XML alone is a file like
// any other.
TEST(FitWatch, NamesThatAreNoSpectraArePassedOverWithoutAWord) {
  Watch w = StartWatch();
  ASSERT_WATCHING(w);
  for (int i = 0; i < 5; ++i) {
    const std::string name = "run" + std::to_string(i);
    WriteFile(w.folder / (name + ".tmp"), SpectrumText(700.0 + i, 30U + static_cast<unsigned>(i)));
    std::this_thread::sleep_for(50ms);
    fs::rename(w.folder / (name + ".tmp"), w.folder / (name + ".asc"));
  }
  for (const char* name : {"left.tmp", "edited.txt~", "download.txt.part", "download.txt.crdownload", "acquisition.log",
                           "LightField.ini", "frame.xml", "NOTES.LOG"}) {
    WriteFile(w.folder / name, SpectrumText(705.0, 40));
  }
  WriteFile(w.folder / "frame.spe", SpectrumText(706.0, 41));
  WriteFile(w.folder / "lone.xml", "<settings/>\n");
  w.fitter->WaitForLines(8);
  std::this_thread::sleep_for(2s);  // no later line either
  const Exit exit = w.fitter->Stop(SIGINT);
  EXPECT_EQ(exit.err, "");
  std::vector<std::string> files;
  for (const std::string& line : Lines(exit.out)) files.push_back(fs::path(FileField(line)).filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"file", "frame.spe", "lone.xml", "run0.asc", "run1.asc", "run2.asc",
                                             "run3.asc", "run4.asc"}))
      << exit.out;
}

// A file that cannot be read when it lands gives its error, and its line once
// chmod lets it be read; one that lands while the folder cannot be read is
// fitted once the folder can be read again.
TEST(FitWatch, UnreadableFileAndFolderAreFittedOnceChmodFixesThem) {
  Watch w = StartWatch({}, AsUserBoundByPermissions());
  ASSERT_WATCHING(w);
  const fs::path locked = w.folder / "locked.txt";
  WriteFile(locked, SpectrumText(700.0, 50));
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
  const std::string error = locked.string() + "\terror: " + locked.string() + ": cannot open: Permission denied";
  ASSERT_EQ(w.fitter->WaitForLines(2).size(), 2u) << w.fitter->Err();
  EXPECT_EQ(Lines(w.fitter->Out())[1], error);
  fs::permissions(locked,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  ASSERT_EQ(w.fitter->WaitForLines(3).size(), 3u) << w.fitter->Err();

  fs::permissions(w.folder, fs::perms::owner_all);
  const std::string cannot = w.folder.string() + ": the folder cannot be read; waiting for it to be readable";
  EXPECT_NE(w.fitter->WaitForError(cannot).find(cannot), std::string::npos);
  WriteFile(w.folder / "hidden.txt", SpectrumText(705.0, 51));
  fs::permissions(w.folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  ASSERT_EQ(w.fitter->WaitForLines(4).size(), 4u) << w.fitter->Err();
  const Exit exit = w.fitter->Stop(SIGINT);
  EXPECT_EQ(exit.err,
            "kalvet-fit: " + cannot + "\nkalvet-fit: " + w.folder.string() + ": the folder can be read again\n");
  const std::vector<std::string> lines = Lines(exit.out);
  ASSERT_EQ(lines.size(), 4u) << exit.out;
  EXPECT_EQ(FileField(lines[2]), locked.string());
  EXPECT_EQ(AfterFileField(FitFields(lines[2])), FittedAlone(w.work, locked));
  EXPECT_EQ(FileField(lines[3]), (w.folder / "hidden.txt").string());
  EXPECT_EQ(AfterFileField(FitFields(lines[3])), FittedAlone(w.work, w.folder / "hidden.txt"));
}

// A file swapped for a FIFO between the look at it and its opening, again and
// again for a few seconds: the follower never waits on the FIFO, fits the
// next spectrum, and a signal ends it.
TEST(FitWatch, FileSwappedForAFifoNeverBlocksAndAStopStops) {
  Watch w = StartWatch();
  ASSERT_WATCHING(w);
  const fs::path swapped = w.folder / "swapped.txt";
  const fs::path staged = w.folder / ".staged";
  const fs::path fifo = w.folder / ".fifo";
  int swaps = 0;
  const auto end = std::chrono::steady_clock::now() + 4s;
  while (std::chrono::steady_clock::now() < end) {
    WriteFile(staged, "1 2\n");
    fs::rename(staged, swapped);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::rename(fifo, swapped);
    ++swaps;
  }
  fs::remove(swapped);
  WriteFile(w.folder / "after.txt", SpectrumText(700.0, 60));
  const std::string marker = (w.folder / "after.txt").string() + "\t";
  WaitUntil([&] { return w.fitter->Out().find(marker) != std::string::npos; });
  const std::optional<Exit> exit = w.fitter->StopWithin(SIGINT, 5s);
  ASSERT_TRUE(exit.has_value()) << "SIGINT did not end it, after " << swaps << " swaps";
  EXPECT_EQ(exit->code, 0) << exit->err;
  EXPECT_NE(exit->out.find(marker), std::string::npos) << "no line after " << swaps << " swaps";
}

TEST(FitWatch, ManyFilesAtOnceAreEachFittedOnce) {
  Watch w = StartWatch({"--json"});
  ASSERT_TRUE(w.fitter->Started());
  // JSON has no header: a first file fitted shows that the folder is followed.
  for (int first = 0; Lines(w.fitter->Out()).empty(); ++first) {
    ASSERT_LT(first, 60) << "no file fitted";
    WriteFile(w.folder / ("first" + std::to_string(first) + ".txt"), SpectrumText(700.0, 1));
    std::this_thread::sleep_for(1s);
  }
  constexpr int kCount = 300;
  for (int i = 0; i < kCount; ++i) {
    WriteFile(w.folder / ("s" + std::to_string(i) + ".txt"),
              SpectrumText(700.0 + 0.01 * i, 10U + static_cast<unsigned>(i)));
  }
  const std::string marker = "{\"file\":\"" + (w.folder / "s").string();
  const auto countOfMany = [&] {
    const std::vector<std::string> lines = Lines(w.fitter->Out());
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(marker); });
  };
  WaitUntil([&] { return countOfMany() >= kCount; });
  const Exit exit = w.fitter->Stop(SIGTERM);
  EXPECT_EQ(exit.code, 0) << exit.err;
  std::map<std::string, int> times;
  for (const std::string& line : Lines(exit.out)) {
    ASSERT_TRUE(line.starts_with("{\"file\":")) << line;
    EXPECT_EQ(line.find("\"error\""), std::string::npos) << line;
    if (line.starts_with(marker)) ++times[line.substr(0, line.find(','))];
  }
  EXPECT_EQ(times.size(), static_cast<std::size_t>(kCount));
  for (const auto& [file, count] : times) EXPECT_EQ(count, 1) << file;
}

TEST(FitWatch, FilesAlreadyThereAreFittedOnlyWithAll) {
  for (const bool all : {false, true}) {
    const fs::path work = WorkDir();
    const fs::path folder = work / "folder";
    fs::create_directories(folder);
    for (int i = 0; i < 3; ++i) WriteFile(folder / ("old" + std::to_string(i) + ".txt"), SpectrumText(700.0 + i, 1));
    std::vector<std::string> args = {"--header", "--watch", folder.string()};
    if (all) args.push_back("--all");
    Fitter fitter(work, args);
    ASSERT_TRUE(fitter.Started());
    ASSERT_EQ(fitter.WaitForLines(all ? 4 : 1).size(), all ? 4u : 1u) << fitter.Err();
    WriteFile(folder / "new.txt", SpectrumText(710.0, 2));
    fitter.WaitForLines(all ? 5 : 2);
    const Exit exit = fitter.Stop(SIGINT);
    EXPECT_EQ(exit.code, 0) << exit.err;
    std::vector<std::string> files;
    for (const std::string& line : Lines(exit.out)) files.push_back(fs::path(FileField(line)).filename().string());
    std::sort(files.begin() + 1, files.end());
    const std::vector<std::string> expected =
        all ? std::vector<std::string>{"file", "new.txt", "old0.txt", "old1.txt", "old2.txt"}
            : std::vector<std::string>{"file", "new.txt"};
    EXPECT_EQ(files, expected) << all;
  }
}

// Content that cannot be fitted gives its error line; rewritten, the file
// is fitted.
TEST(FitWatch, BadFileGivesItsErrorAndIsFittedWhenRewritten) {
  Watch w = StartWatch();
  ASSERT_WATCHING(w);
  WriteFile(w.folder / "bad.txt", "no spectrum here\n");
  const std::vector<std::string> errorLines = w.fitter->WaitForLines(2);
  ASSERT_EQ(errorLines.size(), 2u);
  EXPECT_EQ(errorLines[1],
            (w.folder / "bad.txt").string() + "\terror: " + (w.folder / "bad.txt").string() + ": no numeric rows");
  WriteFile(w.folder / "bad.txt", SpectrumText(700.0, 1));
  w.fitter->WaitForLines(3);
  const Exit exit = w.fitter->Stop(SIGINT);
  const std::vector<std::string> lines = Lines(exit.out);
  ASSERT_EQ(lines.size(), 3u) << exit.out;
  EXPECT_EQ(AfterFileField(FitFields(lines[2])), FittedAlone(w.work, w.folder / "bad.txt"));
}

TEST(FitWatch, FolderRemovedAndMadeAgainIsFollowedAgain) {
  Watch w = StartWatch();
  ASSERT_WATCHING(w);
  WriteFile(w.folder / "before.txt", SpectrumText(700.0, 1));
  ASSERT_EQ(w.fitter->WaitForLines(2).size(), 2u);
  fs::remove_all(w.folder);
  const std::string gone = w.folder.string() + ": the folder is gone; waiting for it to come back";
  EXPECT_NE(w.fitter->WaitForError(gone).find(gone), std::string::npos);
  fs::create_directories(w.folder);
  const std::string back = w.folder.string() + ": the folder is back";
  EXPECT_NE(w.fitter->WaitForError(back).find(back), std::string::npos);
  WriteFile(w.folder / "after.txt", SpectrumText(705.0, 2));
  ASSERT_EQ(w.fitter->WaitForLines(3).size(), 3u) << w.fitter->Err();
  const Exit exit = w.fitter->Stop(SIGINT);
  EXPECT_EQ(exit.code, 0);
  EXPECT_EQ(exit.err, "kalvet-fit: " + gone + "\nkalvet-fit: " + back + "\n");
  const std::vector<std::string> lines = Lines(exit.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(FileField(lines[2]), (w.folder / "after.txt").string());
}

// Ended while idle and while busy, every line given is written whole.
TEST(FitWatch, SignalEndsItWithEveryLineWritten) {
  for (const int signal : {SIGINT, SIGTERM}) {
    Watch w = StartWatch();
    ASSERT_WATCHING(w);
    const Exit idle = w.fitter->Stop(signal);
    EXPECT_EQ(idle.code, 0) << signal;
    EXPECT_EQ(Lines(idle.out).size(), 1u);

    Watch busy = StartWatch();
    ASSERT_WATCHING(busy);
    for (int i = 0; i < 50; ++i) WriteFile(busy.folder / ("s" + std::to_string(i) + ".txt"), SpectrumText(700.0, 1));
    ASSERT_GE(busy.fitter->WaitForLines(2).size(), 2u);
    const Exit exit = busy.fitter->Stop(signal);
    EXPECT_EQ(exit.code, 0) << signal << exit.err;
    ASSERT_GE(Lines(exit.out).size(), 2u);
    EXPECT_EQ(exit.out.back(), '\n');
    for (const std::string& line : Lines(exit.out)) EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 14) << line;
  }
}

TEST(FitWatch, BadUseIsAUsageError) {
  const fs::path work = WorkDir();
  const fs::path folder = work / "folder";
  fs::create_directories(folder);
  WriteFile(work / "a.txt", SpectrumText(700.0, 1));
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--watch", folder.string(), (work / "a.txt").string()},
       "kalvet-fit: --watch follows a folder and takes no FILE\n"},
      {{"--watch", (work / "none").string()}, "kalvet-fit: --watch: no folder " + (work / "none").string() + "\n"},
      {{"--watch", (work / "a.txt").string()},
       "kalvet-fit: --watch: " + (work / "a.txt").string() + " is not a folder\n"},
      {{"--watch", folder.string(), "--plot", (work / "p.png").string()},
       "kalvet-fit: --plot names one file; give a directory to plot several spectra\n"},
      {{"--watch", folder.string(), "--plot", folder.string() + "/"},
       "kalvet-fit: --plot: the plots cannot go into the folder that --watch follows: " + folder.string() + "/\n"},
      {{"--all", (work / "a.txt").string()}, "kalvet-fit: --all goes with --watch\n"},
      {{"--watch", folder.string(), "--print-spectrum"},
       "kalvet-fit: --print-spectrum prints one file, without --watch\n"},
  };
  for (const Case& c : cases) {
    Fitter fitter(work, c.args);
    ASSERT_TRUE(fitter.Started());
    const Exit exit = fitter.Wait();
    EXPECT_EQ(exit.code, 2) << c.message;
    EXPECT_EQ(exit.err.substr(0, c.message.size()), c.message);
    EXPECT_EQ(exit.out, "");
  }
}

}  // namespace
