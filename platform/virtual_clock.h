// The clock of GP2X_CLOCK=virtual: it starts at a fixed time and moves only
// when it is told to (a presented frame, a sleep, a busy wait), so a run
// reads the same times, and draws the same random numbers, every time.
#pragma once

#include <cstdint>

#include "platform/clock.h"

class VirtualClock {
 public:
  // 2000-01-01 00:00:00 UTC.
  static constexpr int64_t kStartSeconds = 946684800;

  WallTime Now() const;
  // Microseconds since the start.
  int64_t Elapsed() const { return elapsedMicroseconds_; }
  // Negative times are ignored: the clock never runs backwards.
  void Advance(int64_t microseconds);

 private:
  int64_t elapsedMicroseconds_ = 0;
};

// A time in milliseconds as whole microseconds, rounded to the nearest one
// (NaN gives 0, values beyond 64 bits saturate).
int64_t MillisecondsToMicroseconds(double milliseconds);
