// The screen at 30 frames per second on the virtual clock, its next frame
// due now: every presented frame then takes one frame period.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/frame_clock.h"
#include "tests/gfx2d/gfx2d_fixture.h"

// The setting is read at the clock's first use, which comes after this.
inline const int kVirtualClockSetting = setenv("GP2X_CLOCK", "virtual", 1);

class PacedScreenFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(kVirtualClockSetting, 0);
    ScreenFixture::SetUp();
    screen_->SetFrameRate(30);
    screen_->nextFrameTime = FrameClockNow();
  }
};
