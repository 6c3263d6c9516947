// The platform clock with GP2X_CLOCK=virtual, as the runtime reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/ticks.h"
#include "platform/virtual_clock.h"
#include "runtime/frame_clock.h"

namespace {

// The setting is read once, at the clock's first use; this runs before any
// test does.
const int kVirtualClockSetting = setenv("GP2X_CLOCK", "virtual", 1);

int64_t MicrosecondsNow() {
  const WallTime now = PlatformTimeOfDay();
  return now.seconds * 1000000 + now.microseconds;
}

TEST(VirtualClockRunTest, StandsStillUntilToldToMove) {
  ASSERT_EQ(kVirtualClockSetting, 0);
  const int64_t start = MicrosecondsNow();
  EXPECT_GE(start, VirtualClock::kStartSeconds * 1000000);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(MicrosecondsNow(), start);
}

TEST(VirtualClockRunTest, EachPresentedFrameMovesOneIntervalAndCountsATick) {
  const double intervals[] = {1000.0 / 30.0, 1000.0 / 60.0, 2.0, 1000.0 / 7.0};
  for (double interval : intervals) {
    const int64_t start = MicrosecondsNow();
    const uint64_t tick = PlatformCurrentTick();
    for (int frame = 0; frame < 100; ++frame) PlatformFramePresented(interval);
    EXPECT_EQ(MicrosecondsNow() - start, 100 * MillisecondsToMicroseconds(interval)) << interval;
    EXPECT_EQ(PlatformCurrentTick(), tick + 100);
  }
}

TEST(VirtualClockRunTest, SleepsMoveTheClockByTheirLength) {
  struct Case {
    int64_t seconds;
    int64_t nanoseconds;
    int64_t microseconds;
  };
  const Case cases[] = {
      {1, 500000000, 1500000}, {0, 5000, 5}, {0, 1, 1}, {0, 0, 0},
      {-1, 0, 0},              {0, -1, 0},   {0, 1000000000, 0},  // nanosleep refuses the last three
  };
  for (const Case& c : cases) {
    const int64_t start = MicrosecondsNow();
    PlatformSleep(c.seconds, c.nanoseconds);
    EXPECT_EQ(MicrosecondsNow() - start, c.microseconds) << c.seconds << " s " << c.nanoseconds << " ns";
  }
}

TEST(VirtualClockRunTest, BusyWaitReachesItsDeadlineInOneRound) {
  const double deadline = FrameClockNow() + 12.3456;
  int rounds = 0;
  while (FrameClockNow() < deadline) {
    PlatformBusyWaitRound(deadline - FrameClockNow());
    ++rounds;
  }
  EXPECT_EQ(rounds, 1);
  EXPECT_LT(FrameClockNow() - deadline, 0.001);
}

// Frames paced on a grid of deadlines, as the display paces them: a program
// that draws in no time never waits, and every frame takes exactly one
// interval.
TEST(VirtualClockRunTest, FramePacingNeverSpinsAndFramesTakeOneIntervalEach) {
  const double period = 1000.0 / 30.0;
  double deadline = FrameClockNow();
  const int64_t start = MicrosecondsNow();
  int spins = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    PlatformFramePresented(period);
    while (!(FrameClockNow() > deadline)) {
      PlatformBusyWaitRound(deadline - FrameClockNow());
      ++spins;
    }
    deadline += period;
    while (FrameClockNow() > deadline) deadline += period;
  }
  EXPECT_EQ(spins, 0);
  EXPECT_EQ(MicrosecondsNow() - start, 3000 * 33333);
}

TEST(VirtualClockRunTest, MillisecondTicksFollowTheClock) {
  // To the next whole millisecond first: the clock started on one.
  PlatformSleep(0, (1000 - PlatformTimeOfDay().microseconds % 1000) % 1000 * 1000);
  const uint32_t start = PlatformTicksMs();
  PlatformSleep(0, 31999000);
  EXPECT_EQ(PlatformTicksMs() - start, 31u);
  PlatformSleep(0, 1000000);
  EXPECT_EQ(PlatformTicksMs() - start, 32u);
}

}  // namespace
