/*
 * Implements the counted notice: Announce bumps the count under the mutex and wakes every waiter,
 * and WaitPast sleeps until the count differs from the one seen.
 */
#include "net/change_notice.h"

uint64_t ChangeNotice::Count() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return count_;
}

void ChangeNotice::Announce() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    ++count_;
  }
  changed_.notify_all();
}

bool ChangeNotice::WaitPast(uint64_t seen, Clock::time_point deadline) const {
  std::unique_lock<std::mutex> hold(mutex_);
  return changed_.wait_until(hold, deadline, [&] { return count_ != seen; });
}
