// SPDX-License-Identifier: MIT
#include "tools/fit/progress_bar.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "tools/fit/standard_streams.h"

namespace kalvet::fit {

ProgressBar::ProgressBar(std::size_t total) : total_(total), active_(total >= 2 && IsTerminal(stderr)) {}

ProgressBar::~ProgressBar() { Hide(); }

void ProgressBar::Hide() {
  if (!shown_) return;
  std::fputs(kEraseLine, stderr);
  std::fflush(stderr);
  shown_ = false;
}

void ProgressBar::Show(std::size_t done) {
  if (!active_) return;
  // Redrawn at most ten times a second, and at the end.
  const long long now =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  if (shown_ && done < total_ && now - lastDrawMs_ < 100) return;
  lastDrawMs_ = now;
  constexpr std::size_t kWidth = 40;
  const std::size_t filled = done * kWidth / total_;
  std::string bar = "\r[" + std::string(filled, '#') + std::string(kWidth - filled, ' ') + "] " + std::to_string(done) +
                    "/" + std::to_string(total_);
  std::fputs(bar.c_str(), stderr);
  std::fflush(stderr);
  shown_ = true;
}

}  // namespace kalvet::fit
