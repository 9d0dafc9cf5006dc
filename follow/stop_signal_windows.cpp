// SPDX-License-Identifier: MIT
#include <algorithm>

#include "follow/stop_signal.h"
#include "sysutils/utf16_windows.h"

namespace kalvet {

namespace {

std::string SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length > 0 ? Utf8({text, length}) : "error " + std::to_string(error);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
    message.pop_back();
  return message;
}

}  // namespace

StopSource::StopSource() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

StopSource::~StopSource() {
  if (event_ != nullptr) CloseHandle(event_);
}

bool StopSource::Valid() const { return event_ != nullptr; }

void StopSource::Set() { SetEvent(event_); }

StopSignal StopSource::Signal() const { return event_; }

Woken WaitFor(StopSignal stop, std::optional<Waitable> heard, std::chrono::milliseconds timeout) {
  const HANDLE handles[2] = {stop, heard.value_or(nullptr)};
  // Short of INFINITE: a wait always ends by itself.
  const auto wait = static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INFINITE - 1));
  const DWORD woke = WaitForMultipleObjects(heard ? 2 : 1, handles, FALSE, wait);
  if (woke == WAIT_FAILED) return {Woken::Why::kFailed, SystemMessage(GetLastError())};
  if (woke == WAIT_OBJECT_0) return {Woken::Why::kStopped, {}};
  if (heard && woke == WAIT_OBJECT_0 + 1) return {Woken::Why::kHeard, {}};
  return {};
}

}  // namespace kalvet
