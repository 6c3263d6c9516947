#include "net/wake_signal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

WakeSignal::WakeSignal() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeSignal::~WakeSignal() {
  if (fd_ >= 0) close(fd_);
}

// A full counter (never reached) already wakes the waiter, so a write that
// fails loses nothing.
void WakeSignal::Signal() {
  const uint64_t one = 1;
  if (fd_ >= 0 && write(fd_, &one, sizeof one) < 0) return;
}

void WakeSignal::Clear() {
  uint64_t count = 0;
  if (fd_ >= 0 && read(fd_, &count, sizeof count) < 0) return;
}
