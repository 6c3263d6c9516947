#include "gfx2d/frame_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock that reads a script, then stays at its last reading.
std::vector<double> gReadings;
size_t gReadCount = 0;

// The remaining time of every wait round.
std::vector<double> gRounds;
void RecordRound(double remainingMs) { gRounds.push_back(remainingMs); }

double ScriptedClock() {
  const size_t index = std::min(gReadCount, gReadings.size() - 1);
  ++gReadCount;
  return gReadings[index];
}

struct Case {
  const char* what;
  double deadline;
  double period;
  std::vector<double> readings;
  double nextDeadline;
  double result;
  size_t reads;
  std::vector<double> rounds;
  double lastFrame = 0.0;  // the reading that ended the previous frame
};

TEST(FramePacingTest, DeadlinesStayOnThePeriodGrid) {
  const Case cases[] = {
      {"waits until the clock is past the deadline", 100, 10, {95, 98, 100, 100.5}, 110, 6.5, 4, {5, 2, 0}},
      {"1.5 periods late: no wait, the next grid point", 100, 10, {115}, 120, 1.0, 1, {}},
      {"just on time", 100, 10, {100.25}, 110, 1.0, 1, {}},
      {"a rate of 0 or less paces at 2 ms", 10, 2, {10, 10.5}, 12, 1.5, 2, {0}},
      {"a clock set back does not hold the frame", 100000, 33, {50}, 83, 1.0, 1, {}, 99990},
      {"a lowered period still waits for the deadline set before", 200, 10, {150, 180, 200.5}, 210, 51.5, 3,
       {50, 20}, 100},
      {"a long stall skips whole periods", 100, 2, {1e9 + 1}, 1e9 + 2, 1.0, 1, {}},
      {"a stall of more than 2^32 periods", 0, 1.0 / 1024, {16777216.0 + 1.0 / 2048}, 16777216.0 + 1.0 / 1024,
       1.0, 1, {}},
      // At 2^50 ms the clock counts in steps of 0.25 ms, more than a period.
      {"a period below the clock's resolution does not hang", 1125899906842624.0, 1.0 / 16,
       {1125899906842624.0 + 8}, 1125899906842624.0 + 8, 1.0, 1, {}, 1125899906842624.0 - 8},
  };
  for (const Case& c : cases) {
    gReadings = c.readings;
    gReadCount = 0;
    gRounds.clear();
    double deadline = c.deadline;
    double lastFrame = c.lastFrame;
    EXPECT_DOUBLE_EQ(PaceFrame(deadline, lastFrame, c.period, ScriptedClock, RecordRound), c.result) << c.what;
    EXPECT_EQ(gRounds, c.rounds) << c.what;
    EXPECT_DOUBLE_EQ(deadline, c.nextDeadline) << c.what;
    EXPECT_EQ(gReadCount, c.reads) << c.what;
    EXPECT_EQ(lastFrame, c.readings.back()) << c.what;
  }
}

TEST(FramePacingTest, ALateFrameIsNotFollowedByABurst) {
  // A 100 ms frame at 30 frames per second: the next deadline is the first
  // grid point after the present, not the one right after the old deadline.
  const double period = 1000.0 / 30.0;
  gReadings = {1000.0 + 100.0};
  gReadCount = 0;
  double deadline = 1000.0;
  double lastFrame = 1000.0 - period;
  PaceFrame(deadline, lastFrame, period, ScriptedClock, RecordRound);
  EXPECT_DOUBLE_EQ(deadline, 1000.0 + 4 * period);
}

}  // namespace
