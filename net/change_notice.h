// Lets one thread sleep until another has changed something it waits for,
// or until a deadline. Changes are counted, so a change made between the
// waiter's look at the shared state and its sleep still ends the sleep.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class ChangeNotice {
 public:
  using Clock = std::chrono::steady_clock;

  // The changes announced so far; read before looking at the shared state.
  uint64_t Count() const;
  // Called after the change, with no other lock held.
  void Announce();
  // Sleeps until a change beyond the count seen, or the deadline; whether
  // there was one.
  bool WaitPast(uint64_t seen, Clock::time_point deadline) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  uint64_t count_ = 0;
};
