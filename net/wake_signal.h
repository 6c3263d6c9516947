// A descriptor that the worker's wait watches beside its sockets, so that
// the main thread wakes the worker at once when it hands it work.
#pragma once

class WakeSignal {
 public:
  WakeSignal();
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  // -1 when none could be made: the waiter then looks round often instead.
  int Descriptor() const { return fd_; }
  // Any thread: the descriptor becomes readable until it is cleared.
  void Signal();
  // The waiter, once awake, before it looks at what it was handed.
  void Clear();

 private:
  int fd_ = -1;
};
