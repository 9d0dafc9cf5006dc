// Measures how long a program takes from its exec to its first top-level
// window being mapped, and its resident memory at that moment:
//
//   startup_time_to_map <runs> <program> [args...]
//
// The clock starts just before posix_spawn and stops at the MapNotify of the
// first new, not override-redirect child of the root window (no window
// manager runs: the program's window is the root's child). Then VmRSS is read
// from /proc/<pid>/status, the program is ended with SIGTERM and reaped. One
// line per run: "<milliseconds> <VmRSS kB>". DISPLAY must name the X server.
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

extern char** environ;

namespace {

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Waits for the next MapNotify of a managed top-level; false on timeout.
bool WaitForMap(Display* display, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    poll(&fd, 1, static_cast<int>(left.count()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <runs> <program> [args...]\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);

  for (int run = 0; run < runs; ++run) {
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
      std::perror("posix_spawn");
      return 1;
    }
    const bool mapped = WaitForMap(display, 10000);
    const auto stop = std::chrono::steady_clock::now();
    const long rss = ResidentKilobytes(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!mapped) {
      std::fprintf(stderr, "%s: no window mapped within 10 s\n", argv[0]);
      return 1;
    }
    std::printf("%.3f %ld\n", std::chrono::duration<double, std::milli>(stop - start).count(), rss);
    std::fflush(stdout);
    // Drop the events of the ended program's windows before the next run.
    XSync(display, True);
  }
  XCloseDisplay(display);
  return 0;
}
