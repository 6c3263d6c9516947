/*
 * Checks VirtualClock and MillisecondsToMicroseconds. The clock starts at kStartSeconds with zero
 * microseconds, moves only on positive advances, and stops at the int64_t maximum instead of
 * wrapping. Millisecond values are rounded to the nearest whole microsecond.
 */
#include "platform/virtual_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(VirtualClockTest, StartsAtTheFixedTimeAndMovesOnlyForward) {
  VirtualClock clock;
  EXPECT_EQ(clock.Now().seconds, VirtualClock::kStartSeconds);
  EXPECT_EQ(clock.Now().microseconds, 0);
  clock.Advance(1999999);
  // Negative and zero advances are ignored, so elapsed stays at 1999999, which reads as 1 s and
  // 999999 µs.
  clock.Advance(-5000);
  clock.Advance(0);
  EXPECT_EQ(clock.Elapsed(), 1999999);
  EXPECT_EQ(clock.Now().seconds, VirtualClock::kStartSeconds + 1);
  EXPECT_EQ(clock.Now().microseconds, 999999);
}

TEST(VirtualClockTest, SaturatesInsteadOfOverflowing) {
  VirtualClock clock;
  clock.Advance(std::numeric_limits<int64_t>::max() - 10);
  clock.Advance(100);
  EXPECT_EQ(clock.Elapsed(), std::numeric_limits<int64_t>::max());
}

TEST(VirtualClockTest, MillisecondsBecomeTheNearestWholeMicroseconds) {
  struct Case {
    double milliseconds;
    int64_t microseconds;
  };
  const Case cases[] = {
      {1000.0 / 30.0, 33333}, {1000.0 / 60.0, 16667}, {2.0, 2000},          {0.0004, 0},
      {0.0005, 1},            {-3.0, -3000},          {std::nan(""), 0},     {1e300, std::numeric_limits<int64_t>::max()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MillisecondsToMicroseconds(c.milliseconds), c.microseconds) << c.milliseconds;
  }
}

}  // namespace
