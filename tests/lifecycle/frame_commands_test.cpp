// SHOWFRAME's pacing and the time commands on the virtual clock, where a
// presented frame takes one frame period and a sleep or busy wait takes
// exactly its length.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lifecycle/screen_mode.h"
#include "lifecycle/show_frame.h"
#include "platform/ticks.h"
#include "runtime/frame_clock.h"
#include "runtime/runtime_state.h"
#include "runtime/time_commands.h"
#include "tests/lifecycle/paced_screen_fixture.h"

namespace {

constexpr double kPeriod = 1000.0 / 30.0;

// The paced screen with the frame clocks as start-up leaves them.
class FrameCommandsTest : public PacedScreenFixture {
 protected:
  void SetUp() override {
    PacedScreenFixture::SetUp();
    gRuntime.frameTime = gRuntime.previousFrameTime = gRuntime.startTime = FrameClockNow();
  }
};

TEST_F(FrameCommandsTest, FrameTimeIsOneUntilTheFirstFrameThenTheTimeBetweenFrames) {
  EXPECT_EQ(FRAMETIME(), 1.0);
  SHOWFRAME();  // at once: no time between the clocks yet
  EXPECT_EQ(FRAMETIME(), 1.0);
  SHOWFRAME();
  EXPECT_NEAR(FRAMETIME(), kPeriod, 0.001);
  WAITMS(100);
  SHOWFRAME();
  EXPECT_NEAR(FRAMETIME(), kPeriod + 100, 0.001);
  EXPECT_NEAR(FRAMETIME(), kPeriod + 100, 0.001) << "constant between two frames";
}

// A frame that comes 100 ms late moves the deadline to the first point of
// the period grid after it: the deadline never falls behind the clock, so
// the frames after it are paced again instead of rushing to catch up.
TEST_F(FrameCommandsTest, AfterALateFrameTheFramesStayOnTheirGridWithoutABurst) {
  SHOWFRAME();
  const double grid = screen_->nextFrameTime;
  for (int frame = 0; frame < 12; ++frame) {
    if (frame == 4) WAITMS(100);
    SHOWFRAME();
    const double ahead = screen_->nextFrameTime - FrameClockNow();
    EXPECT_GE(ahead, 0.0) << "frame " << frame;
    EXPECT_LT(ahead, kPeriod) << "frame " << frame;
    const double periods = (screen_->nextFrameTime - grid) / kPeriod;
    EXPECT_NEAR(periods, std::round(periods), 1e-3) << "frame " << frame;  // milliseconds since 1970 in doubles
    if (frame != 4) {
      EXPECT_NEAR(FRAMETIME(), kPeriod, 0.01) << "frame " << frame;
    }
  }
}

TEST_F(FrameCommandsTest, WaitsTakeTheirTimeAndElapsedCountsFromStartUp) {
  EXPECT_EQ(ELAPSEDMS(), 0.0);
  struct Case {
    double ms;
    double slept;
  };
  const Case waits[] = {{1500, 1500}, {0, 0}, {-5, 0}, {2.7, 2}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : waits) {
    const double before = ELAPSEDMS();
    WAITMS(c.ms);
    EXPECT_DOUBLE_EQ(ELAPSEDMS() - before, c.slept) << c.ms;
  }
  const Case delays[] = {{12.5, 12.5}, {0, 0}, {-3, 0}};
  for (const Case& c : delays) {
    const double before = ELAPSEDMS();
    DELAYMS(c.ms);
    EXPECT_GE(ELAPSEDMS() - before, c.slept) << c.ms;
    EXPECT_LT(ELAPSEDMS() - before, c.slept + 0.01) << c.ms;
  }
}

TEST_F(FrameCommandsTest, ScreenModeStoresTheModeAndPresentsFiveFrames) {
  const uint64_t tick = PlatformCurrentTick();
  SCREENMODE(640.9, 480, 0);
  EXPECT_EQ(PlatformCurrentTick(), tick + 5);
  EXPECT_EQ(gRuntime.width, 640);
  EXPECT_EQ(gRuntime.height, 480);
  EXPECT_EQ(gRuntime.windowFlag, 0);
  EXPECT_EQ(screen_->width, 320);  // the handheld's screen keeps its size
}

}  // namespace
