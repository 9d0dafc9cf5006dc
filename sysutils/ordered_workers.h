// SPDX-License-Identifier: MIT
// Work on a list of items on several threads, handed back in the list's
// order: a batch of spectra is fitted on every core while its lines are
// written in the order the files were named, as one thread would.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace kalvet {

template <typename Result>
class OrderedWorkers {
 public:
  // `work(i)` runs once for each i < count and must not throw. At most
  // `ahead` results wait to be taken, so memory does not grow with count.
  // With one thread, or when no thread can be started, Take() does the work
  // itself.
  OrderedWorkers(std::size_t count, unsigned threads, std::size_t ahead, std::function<Result(std::size_t)> work)
      : count_(count), ahead_(std::max<std::size_t>(ahead, 1)), work_(std::move(work)), slots_(ahead_) {
    if (threads < 2 || count < 2) return;
    try {
      for (unsigned t = 0; t < threads; ++t) threads_.emplace_back([this] { Serve(); });
    } catch (const std::system_error&) {
      // The threads started so far serve alone; with none, Take() works.
    }
  }

  OrderedWorkers(const OrderedWorkers&) = delete;
  OrderedWorkers& operator=(const OrderedWorkers&) = delete;

  ~OrderedWorkers() {
    Stop();
    for (std::thread& t : threads_) t.join();
  }

  // The next result in order: blocks until it is ready. Call at most `count`
  // times.
  Result Take() {
    if (threads_.empty()) return work_(taken_++);
    std::unique_lock lock(mutex_);
    std::optional<Result>& slot = slots_[taken_ % ahead_];
    ready_.wait(lock, [&] { return slot.has_value(); });
    Result result = std::move(*slot);
    slot.reset();
    ++taken_;
    room_.notify_all();
    return result;
  }

  // No more work is started; what runs finishes.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    room_.notify_all();
  }

 private:
  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      room_.wait(lock, [&] { return stopped_ || next_ >= count_ || next_ < taken_ + ahead_; });
      if (stopped_ || next_ >= count_) return;
      const std::size_t i = next_++;
      lock.unlock();
      Result result = work_(i);
      lock.lock();
      slots_[i % ahead_] = std::move(result);
      ready_.notify_all();
    }
  }

  const std::size_t count_;
  const std::size_t ahead_;
  const std::function<Result(std::size_t)> work_;
  std::mutex mutex_;
  std::condition_variable room_;   // a slot is free, or the work stops
  std::condition_variable ready_;  // a result is in its slot
  std::vector<std::optional<Result>> slots_;
  std::size_t next_ = 0;   // the next item a worker takes on
  std::size_t taken_ = 0;  // the next result handed back
  bool stopped_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace kalvet
