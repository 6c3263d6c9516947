/*
 * Runs the GP2X pad against device files under the fixture's root. Buttons come from a script set
 * with UseScript or from a dev/GPIO file. The touchscreen comes from a wm97xx event file, with an
 * optional etc/pointercal calibration. Each test writes those files first, then builds a pad and
 * opens it; before Open the pad reports no joystick. Touch readings are spaced on the clock, which
 * the tests pin to the virtual clock. Button state moves with PlatformInputWaitRound and is
 * latched by each ReadButtons call.
 */
#include "devices/gp2x_pad.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "devices/button_decoding.h"
#include "platform/clock.h"
#include "platform/ticks.h"
#include "tests/devices/touch_events.h"
#include "tests/platform/pad_root_fixture.h"

namespace {

// The touchscreen is read at most every 32 ms of the clock; on the virtual
// clock that time passes only when a test sleeps. The setting is read at
// the clock's first use, which comes after this.
const int kVirtualClockSetting = setenv("GP2X_CLOCK", "virtual", 1);

// 32000000 is the whole spacing between device reads, so the next ReadTouch reads the device
// instead of repeating the last record.
void Let32MillisecondsPass() { PlatformSleep(0, 32000000); }

class Gp2xPadTest : public PadRootTest {
 protected:
  void SetUp() override {
    // The value is setenv's result; a non-zero value would leave the clock unsettled and every
    // timing expectation below in doubt.
    ASSERT_EQ(kVirtualClockSetting, 0);
    PadRootTest::SetUp();
  }

  // Concatenates the events into one file so a single pad reads them in order. Without a
  // calibration no etc/pointercal is written and the defaults apply, under which raw 2048, 2048
  // lands at 170, 114.
  void UseTouchscreen(const std::vector<std::string>& events, const char* calibration = nullptr) {
    std::string bytes;
    for (const std::string& event : events) bytes += event;
    root_.WriteFile("dev/touchscreen/wm97xx", bytes);
    if (calibration != nullptr) root_.WriteFile("etc/pointercal", calibration);
  }
  // Opens the pad, keeping its start-up messages out of the test's output.
  void OpenQuietly(Gp2xPad& pad) {
    testing::internal::CaptureStdout();
    pad.Open();
    opened_ = testing::internal::GetCapturedStdout();
  }

  // Holds what Open printed; it stays empty when the touchscreen is found.
  std::string opened_;
};

// With no device file, ReadTouch returns 0 and still clears the record it is handed, here from dx
// 7 and pressed 1 to zeros.
TEST_F(Gp2xPadTest, WithoutATouchscreenItSaysSoAndReadsNoTouch) {
  Gp2xPad pad;
  EXPECT_EQ(pad.JoystickCount(), 0);
  OpenQuietly(pad);
  EXPECT_EQ(opened_, "wm97xx device not present\n\n");
  EXPECT_FALSE(pad.HasTouchscreen());
  PointerState pointer;
  pointer.dx = 7;
  pointer.pressed = 1;
  EXPECT_EQ(pad.ReadTouch(pointer), 0);
  EXPECT_EQ(pointer.pressed, 0);
  EXPECT_EQ(pointer.dx, 0);
  EXPECT_EQ(pad.AnyTouch(), 0);
}

// Only index 0 has a name, and only after Open; any other index, negative included, gives an empty
// string.
TEST_F(Gp2xPadTest, ThereIsOneJoystickNamedGp2x) {
  Gp2xPad pad;
  EXPECT_STREQ(pad.JoystickName(0), "");
  OpenQuietly(pad);
  EXPECT_EQ(pad.JoystickCount(), 1);
  EXPECT_STREQ(pad.JoystickName(0), "GP2X");
  EXPECT_STREQ(pad.JoystickName(1), "");
  EXPECT_STREQ(pad.JoystickName(-1), "");
}

// With GP2X_PAD_SCRIPT unset the pad reads dev/GPIO. Only two bytes exist, so the first read is
// short but keeps them low byte first as 0x1001. The second read gets nothing and the word drops
// to 0, and each short read prints its error line.
TEST_F(Gp2xPadTest, AShortButtonReadKeepsTheBytesThatArrived) {
  unsetenv("GP2X_PAD_SCRIPT");
  root_.WriteFile("dev/GPIO", std::string("\x01\x10", 2));
  Gp2xPad pad;
  OpenQuietly(pad);
  EXPECT_EQ(opened_, "wm97xx device not present\n\n");
  testing::internal::CaptureStdout();
  pad.ReadButtons();
  EXPECT_EQ(pad.ButtonWord(), 0x1001u);
  pad.ReadButtons();
  EXPECT_EQ(pad.ButtonWord(), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "GPIO READ ERROR\nGPIO READ ERROR\n");
}

// Each script line gives a count of rounds and the buttons held for them, with '-' for none.
// ReadButtons latches the state and ReadJoystick copies the latch, so UP stays -32767 on axis 1
// after the round moves on, until the next ReadButtons.
TEST_F(Gp2xPadTest, ScriptedButtonsReachTheJoystickRecordAtEachRead) {
  UseScript("1 UP+A\n1 -\n");
  Gp2xPad pad;
  OpenQuietly(pad);
  JoystickState state;
  pad.ReadButtons();
  EXPECT_EQ(pad.ReadJoystick(state, 5), 1);
  EXPECT_EQ(state.axes[1], -32767);
  EXPECT_EQ(state.buttons[kButtonA], 1);
  PlatformInputWaitRound();
  pad.ReadJoystick(state, 0);
  EXPECT_EQ(state.axes[1], -32767) << "the record follows the last read, not the device";
  pad.ReadButtons();
  pad.ReadJoystick(state, 0);
  EXPECT_EQ(state.axes[1], 0);
  EXPECT_EQ(state.buttons[kButtonA], 0);
  // Once the script has run out, a read reports both volume buttons held together.
  PlatformFramePresented(2.0);
  pad.ReadButtons();
  pad.ReadJoystick(state, 0);
  EXPECT_EQ(state.buttons[kButtonVolumeDown], 1);
  EXPECT_EQ(state.buttons[kButtonVolumeUp], 1);
}

// A button may press several scan codes, and ReadKeyChar gives the character of the lowest code
// that types one. A presses 30 and 44; 30 types nothing, so ',' from 44 wins. With A+START,
// START's 28 is lower and gives 10.
TEST_F(Gp2xPadTest, ButtonsTypeTheirCharactersAndTheLowestKeyWins) {
  struct Case {
    const char* buttons;
    int character;
  };
  const Case cases[] = {
      {"START", 10},  {"B", ' '},      {"A", ','},        {"CLICK", '9'},   {"UP", 200},
      {"VOLUP", 201}, {"LEFT", 203},   {"RIGHT", 205},    {"DOWN", 208},    {"VOLDOWN", 209},
      {"X", 0},       {"Y", 0},        {"SELECT", 0},     {"L", 0},         {"R", 0},
      {"-", 0},       {"A+START", 10}, {"B+UP", ' '},     {"VOLUP+VOLDOWN", 201}, {"L+B", ' '},
  };
  for (const Case& c : cases) {
    UseScript(std::string("1 ") + c.buttons + "\n");
    // A fresh pad per case, so no held-key state carries over from the previous case.
    Gp2xPad pad;
    OpenQuietly(pad);
    EXPECT_EQ(pad.ReadKeyChar(), c.character) << c.buttons;
  }
}

TEST_F(Gp2xPadTest, AHeldButtonTypesOnceUntilEverythingIsReleased) {
  UseScript("3 START\n1 -\n1 START\n1 START+B\n");
  Gp2xPad pad;
  OpenQuietly(pad);
  std::vector<int> typed;
  for (int tick = 0; tick < 6; ++tick) {
    typed.push_back(pad.ReadKeyChar());
    PlatformInputWaitRound();
  }
  // START for three rounds types 10 once, then 0 while held. Nothing for one round gives 0. START
  // again types 10 after the full release. Adding B to the still-held START types nothing.
  EXPECT_EQ(typed, (std::vector<int>{10, 0, 0, 0, 10, 0}));
}

// Within one round AnyKey reports the pending character once and then 0. In the next round B is
// still held, so nothing is typed.
TEST_F(Gp2xPadTest, AnyKeyConsumesTheCharacter) {
  UseScript("2 B\n");
  Gp2xPad pad;
  OpenQuietly(pad);
  EXPECT_EQ(pad.AnyKey(), 1);
  EXPECT_EQ(pad.AnyKey(), 0);
  PlatformInputWaitRound();
  EXPECT_EQ(pad.ReadKeyChar(), 0);
}

// Defaults on raw 2048: (6203*2048 - 1501397) >> 16 = 170 and (-4200*2048 + 16132680) >> 16 = 114.
// PointerX starts at 100, yet the first reading's deltas equal the whole position.
TEST_F(Gp2xPadTest, ATouchMovesThePointerWithDefaultCalibration) {
  UseTouchscreen({TouchEvent(300, 2048, 2048)});
  Gp2xPad pad;
  OpenQuietly(pad);
  EXPECT_EQ(opened_, "");
  EXPECT_TRUE(pad.HasTouchscreen());
  EXPECT_EQ(pad.PointerX(), 100);
  PointerState pointer;
  EXPECT_EQ(pad.ReadTouch(pointer), 1);
  EXPECT_EQ(pointer.pressed, 1);
  EXPECT_EQ(pointer.button2, 0);
  EXPECT_EQ(pointer.button3, 0);
  EXPECT_EQ(pointer.dx, 170);
  EXPECT_EQ(pointer.dy, 114);
  EXPECT_EQ(pointer.dz, 0);
  EXPECT_EQ(pad.PointerX(), 170);
  EXPECT_EQ(pad.PointerY(), 114);
}

// Only samples with pressure count. x sums 10+11+12+13+14+15 = 75 and y sums 124, each divided by
// six and truncated. The pressure-0 sample is skipped without ending the reading, and the 200
// sample stays in the device.
TEST_F(Gp2xPadTest, SamplesOfOneTouchAreAveraged) {
  UseTouchscreen({TouchEvent(1, 10, 20), TouchEvent(1, 11, 20), TouchEvent(0, 99, 99), TouchEvent(1, 12, 21),
                  TouchEvent(1, 13, 21), TouchEvent(1, 14, 21), TouchEvent(1, 15, 21), TouchEvent(1, 200, 200)},
                 kIdentityCalibration);
  Gp2xPad pad;
  OpenQuietly(pad);
  PointerState pointer;
  ASSERT_EQ(pad.ReadTouch(pointer), 1);
  EXPECT_EQ(pad.PointerX(), 12) << "75 / 6, the released sample left out";
  EXPECT_EQ(pad.PointerY(), 20) << "124 / 6";
  Let32MillisecondsPass();
  pad.ReadTouch(pointer);
  EXPECT_EQ(pad.PointerX(), 200) << "six samples end a reading; the rest waits for the next";
}

// After the sample at 100, eight pressure-0 reads end the reading with that single sample. The 300
// event stays unread until the next device read.
TEST_F(Gp2xPadTest, AReadingGivesUpAfterEightFurtherReads) {
  std::vector<std::string> events = {TouchEvent(1, 100, 50)};
  for (int i = 0; i < 8; ++i) events.push_back(TouchEvent(0, 0, 0));
  events.push_back(TouchEvent(1, 300, 50));
  UseTouchscreen(events, kIdentityCalibration);
  Gp2xPad pad;
  OpenQuietly(pad);
  PointerState pointer;
  pad.ReadTouch(pointer);
  EXPECT_EQ(pad.PointerX(), 100);
  Let32MillisecondsPass();
  pad.ReadTouch(pointer);
  EXPECT_EQ(pad.PointerX(), 300);
}

// The screen takes x 0..319 and y 0..239. An off-screen sample is still an event, so ReadTouch
// returns 1, but the pointer is released and PointerX keeps its starting 100.
TEST_F(Gp2xPadTest, TouchesOutsideTheScreenAreIgnored) {
  struct Case {
    uint16_t x;
    uint16_t y;
    bool accepted;
  };
  const Case cases[] = {{0, 0, true}, {319, 239, true}, {320, 10, false}, {10, 240, false}};
  for (const Case& c : cases) {
    UseTouchscreen({TouchEvent(1, c.x, c.y)}, kIdentityCalibration);
    Gp2xPad pad;
    OpenQuietly(pad);
    PointerState pointer;
    EXPECT_EQ(pad.ReadTouch(pointer), 1);
    EXPECT_EQ(pointer.pressed, c.accepted ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(pad.PointerX(), c.accepted ? c.x : 100) << c.x << "," << c.y;
  }
  // Left of the screen: the default calibration maps raw 0 to x = -23.
  UseTouchscreen({TouchEvent(1, 0, 2048)});
  Gp2xPad pad;
  OpenQuietly(pad);
  PointerState pointer;
  pad.ReadTouch(pointer);
  EXPECT_EQ(pointer.pressed, 0);
  EXPECT_EQ(pad.PointerX(), 100);
}

// Events arrive through a pipe as the test sends them, the way the driver
// delivers them; a read with nothing waiting comes back at once.
TEST_F(Gp2xPadTest, WithinThirtyTwoMillisecondsTheLastRecordRepeats) {
  // The path WriteFile returns is replaced by a fifo. Opening it read-write means the open does
  // not wait for another end, and the test holds the writing side throughout.
  const std::string device = root_.WriteFile("dev/touchscreen/wm97xx", "");
  ASSERT_EQ(unlink(device.c_str()), 0);
  ASSERT_EQ(mkfifo(device.c_str(), 0600), 0);
  const int driver = open(device.c_str(), O_RDWR);
  ASSERT_GE(driver, 0);
  root_.WriteFile("etc/pointercal", kIdentityCalibration);
  auto send = [driver](const std::string& event) {
    ASSERT_EQ(write(driver, event.data(), event.size()), static_cast<ssize_t>(event.size()));
  };
  Gp2xPad pad;
  OpenQuietly(pad);
  PointerState first;
  PointerState again;
  send(TouchEvent(1, 50, 60));
  ASSERT_EQ(pad.ReadTouch(first), 1);
  EXPECT_EQ(first.dx, 50);
  EXPECT_EQ(first.dy, 60);
  send(TouchEvent(1, 60, 65));
  // 31 ms is inside the spacing, so ReadTouch hands back the previous record and the 60, 65 event
  // stays in the pipe.
  PlatformSleep(0, 31000000);
  ASSERT_EQ(pad.ReadTouch(again), 1);
  EXPECT_EQ(again.pressed, 1);
  EXPECT_EQ(again.dx, 50) << "the same record, deltas included";
  EXPECT_EQ(again.dy, 60);
  // The extra 1 ms completes 32. The waiting event is read, and its deltas against 50, 60 are 10
  // and 5.
  PlatformSleep(0, 1000000);
  pad.ReadTouch(again);
  EXPECT_EQ(again.dx, 10);
  EXPECT_EQ(again.dy, 5);
  send(TouchEvent(0, 0, 0));
  Let32MillisecondsPass();
  EXPECT_EQ(pad.ReadTouch(again), 1);
  EXPECT_EQ(again.pressed, 0) << "released";
  EXPECT_EQ(again.dx, 10) << "the movement stays as it was";
  Let32MillisecondsPass();
  EXPECT_EQ(pad.ReadTouch(again), 0) << "no event waiting";
  EXPECT_EQ(pad.AnyTouch(), 0);
  close(driver);
}

// A pressure of 5 already counts as a touch.
TEST_F(Gp2xPadTest, AnyTouchTellsWhetherTheScreenIsTouched) {
  UseTouchscreen({TouchEvent(5, 30, 30)}, kIdentityCalibration);
  Gp2xPad pad;
  OpenQuietly(pad);
  EXPECT_EQ(pad.AnyTouch(), 1);
}

// Only the first three coefficients come from the file: x = 65536*100 >> 16 = 100. y keeps the
// defaults, so raw 2048 still lands at 114.
TEST_F(Gp2xPadTest, CalibrationFileValuesReplaceTheDefaultsItHas) {
  UseTouchscreen({TouchEvent(1, 100, 2048)}, "65536 0 0");
  Gp2xPad pad;
  OpenQuietly(pad);
  PointerState pointer;
  pad.ReadTouch(pointer);
  EXPECT_EQ(pad.PointerX(), 100);
  EXPECT_EQ(pad.PointerY(), 114) << "y keeps the default calibration";
}

// In 32-bit arithmetic this sample would wrap around to x = 100.
TEST_F(Gp2xPadTest, ACalibrationThatWouldOverflowPutsNoTouchOnTheScreen) {
  // In wide arithmetic 65537*65535 + 6553601 = 4301520896, which shifted by 16 is x = 65636. That
  // is off the screen, so the touch is released and the pointer stays at 100.
  UseTouchscreen({TouchEvent(1, 65535, 10)}, "65537 0 6553601 0 65536 0 65536");
  Gp2xPad pad;
  OpenQuietly(pad);
  PointerState pointer;
  pad.ReadTouch(pointer);
  EXPECT_EQ(pointer.pressed, 0);
  EXPECT_EQ(pad.PointerX(), 100);
}

}  // namespace
