/*
 * Implements reading the virtual clock, advancing it without overflow, and converting
 * milliseconds.
 */
#include "platform/virtual_clock.h"

#include <cmath>
#include <limits>

#include "platform/number_convert.h"

WallTime VirtualClock::Now() const {
  return WallTime{kStartSeconds + elapsedMicroseconds_ / 1000000, elapsedMicroseconds_ % 1000000};
}

void VirtualClock::Advance(int64_t microseconds) {
  if (microseconds <= 0) return;
  const int64_t room = std::numeric_limits<int64_t>::max() - elapsedMicroseconds_;
  // Adds at most the room left below the int64 maximum, so the count stops there instead of
  // wrapping.
  elapsedMicroseconds_ += microseconds < room ? microseconds : room;
}

int64_t MillisecondsToMicroseconds(double milliseconds) {
  return ToInt64(std::round(milliseconds * 1000.0));
}
