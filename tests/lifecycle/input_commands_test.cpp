// The dialect's input commands, played by pad scripts on the virtual clock:
// one tick passes per presented frame and per round of an input wait.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "devices/gp2x_pad.h"
#include "devices/joystick_commands.h"
#include "lifecycle/exit_path.h"
#include "lifecycle/input_wait.h"
#include "lifecycle/key_commands.h"
#include "lifecycle/pointer_commands.h"
#include "lifecycle/show_frame.h"
#include "lifecycle/text_input.h"
#include "platform/clock.h"
#include "platform/ticks.h"
#include "runtime/runtime_state.h"
#include "tests/devices/touch_events.h"
#include "tests/gfx2d/gfx2d_fixture.h"
#include "tests/support/exit_expectations.h"
#include "tests/support/png_file.h"
#include "tests/support/subprocess.h"

namespace {

// The setting is read at the clock's first use, which comes after this.
const int kVirtualClockSetting = setenv("GP2X_CLOCK", "virtual", 1);

class InputCommandsTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(kVirtualClockSetting, 0);
    ScreenFixture::SetUp();
    screen_->LoadBuiltinFont(0);
    setenv("GP2X_ROOT", root_.Path().c_str(), 1);
    unsetenv("GP2X_PAD_SCRIPT");
  }
  void TearDown() override {
    delete gRuntime.pad;
    gRuntime.pad = nullptr;
    gRuntime.quitFlag = 1;
    unsetenv("GP2X_ROOT");
    unsetenv("GP2X_PAD_SCRIPT");
    ScreenFixture::TearDown();
  }

  // The runtime's pad, playing the script from the current tick.
  void OpenPad(const std::string& script) {
    setenv("GP2X_PAD_SCRIPT", root_.WriteFile("pad.txt", script).c_str(), 1);
    gRuntime.pad = new Gp2xPad;
    testing::internal::CaptureStdout();
    gRuntime.pad->Open();
    testing::internal::GetCapturedStdout();
    startTick_ = PlatformCurrentTick();
  }
  uint64_t TicksSinceOpen() const { return PlatformCurrentTick() - startTick_; }
  static void NextTick() { PlatformInputWaitRound(); }
  static void Let32MillisecondsPass() { PlatformSleep(0, 32000000); }

  TemporaryDirectory root_;
  uint64_t startTick_ = 0;
};

TEST_F(InputCommandsTest, ScanCodesReadTheButtonsHeldAtEachCall) {
  OpenPad("1 UP\n1 A\n1 VOLUP\n1 VOLUP+VOLDOWN\n");
  struct Case {
    double code;
    double pressed;
  };
  const std::vector<std::vector<Case>> ticks = {
      {{200, 1}, {456, 1}, {208, 0}, {30, 0}, {-5, 0}, {0, 0}},  // codes beyond 255 wrap; negative is 0
      {{30, 1}, {44, 1}, {32, 0}, {200, 0}},
      {{201, 1}, {1, 0}, {209, 0}},
      {{1, 1}, {201, 1}, {209, 1}},  // Escape needs both volume buttons
  };
  for (size_t tick = 0; tick < ticks.size(); ++tick) {
    for (const Case& c : ticks[tick]) EXPECT_EQ(SCANCODESTATE(c.code), c.pressed) << "tick " << tick << " code " << c.code;
    NextTick();
  }
}

TEST_F(InputCommandsTest, JoystickCommandsDecodeTheButtonsOfTheLastRead) {
  OpenPad("1 RIGHT+A\n1 UPLEFT+L\n1 VOLDOWN\n");
  SCANCODESTATE(0);  // reads the buttons
  EXPECT_EQ(JOYAXISX(0), 1.0);
  EXPECT_EQ(JOYAXISY(0), 0.0);
  EXPECT_EQ(JOYBUTTON(0, 0), 1.0);
  double x = 9, y = 9, b1 = 9, b2 = 9;
  JOYSTATE(x, y, b1, b2);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(b1, 1);
  EXPECT_EQ(b2, 0);
  NextTick();
  EXPECT_EQ(JOYAXISX(0), 1.0) << "no read since: the buttons of the last one";

  SCANCODESTATE(0);
  EXPECT_EQ(JOYAXISX(0), -1.0);
  EXPECT_EQ(JOYAXISY(0), -1.0);
  EXPECT_EQ(JOYROTX(0), -1.0);  // L
  EXPECT_EQ(JOYBUTTON(0, 9), 1.0);
  JOYSTATE(x, y, b1, b2);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  NextTick();

  SCANCODESTATE(0);
  EXPECT_EQ(JOYBUTTON(7, 7), 1.0);  // volume down, whatever the joystick number
  EXPECT_EQ(JOYROTZ(0), 1.0);
  // Buttons outside 0..31 and the fields the pad never fills.
  for (double button : {32.0, -1.0, -0.5, 1e300}) EXPECT_EQ(JOYBUTTON(0, button), 0.0) << button;
  for (double value : {JOYAXISZ(0), JOYROTY(0), JOYHATX(0), JOYHATY(0), JOYBUTTON(0, 31)}) EXPECT_EQ(value, 0.0);

  EXPECT_EQ(JOYSTICKTOTAL(), 1.0);
  EXPECT_STREQ(JOYLABEL_S(0).CStr(), "GP2X");
  EXPECT_STREQ(JOYLABEL_S(1).CStr(), "");
}

TEST_F(InputCommandsTest, ThePointerStaysOnTheScreenAndFollowsTouches) {
  root_.WriteFile("dev/touchscreen/wm97xx", TouchEvent(1, 30, 40) + TouchEvent(1, 32, 44));
  root_.WriteFile("etc/pointercal", kIdentityCalibration);
  OpenPad("1000 -\n");
  double x = 0, y = 0, b1 = 0, b2 = 0;
  POINTERSTATE(x, y, b1, b2);
  EXPECT_EQ(x, 31);  // the two samples averaged
  EXPECT_EQ(y, 42);
  EXPECT_EQ(b1, 1);
  EXPECT_EQ(b2, 0);
  struct Axis {
    double n;
    double value;
  };
  for (const Axis& a : {Axis{0, 31}, Axis{1, 42}, Axis{2, 0}, Axis{3, 1}, Axis{4, 0}, Axis{5, 0}, Axis{6, 0}}) {
    EXPECT_EQ(POINTERAXIS(a.n), a.value) << a.n;
  }

  Let32MillisecondsPass();  // the touch is over: no more events
  POINTERSET(500, -20);
  POINTERSTATE(x, y, b1, b2);
  EXPECT_EQ(x, 319);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(b1, 0);
  Let32MillisecondsPass();
  EXPECT_EQ(POINTERAXIS(3), 0.0);  // nothing could be read
}

TEST_F(InputCommandsTest, WithoutATouchscreenThePointerMovesOnlyWhenSet) {
  OpenPad("1000 -\n");
  double x = 0, y = 0, b1 = 1, b2 = 1;
  POINTERSTATE(x, y, b1, b2);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(b1, 0);
  POINTERSET(-3, 900.7);
  POINTERSTATE(x, y, b1, b2);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 239);
  EXPECT_EQ(POINTERAXIS(0), 0.0);
}

TEST_F(InputCommandsTest, TheInputWaitEndsOnInputOrAfterFifteenRounds) {
  OpenPad("20 -\n1 X\n1 -\n1 SELECT\n100 -\n");
  WaitForAnyInput();
  EXPECT_EQ(TicksSinceOpen(), 15u);  // nothing held: every round
  WaitForAnyInput();
  EXPECT_EQ(TicksSinceOpen(), 20u);  // X: a button without a character
  WaitForAnyInput();
  EXPECT_EQ(TicksSinceOpen(), 22u);  // one quiet round, then SELECT
}

TEST_F(InputCommandsTest, BothVolumeButtonsEndTheInputWaitsWhileTheQuitFlagIsSet) {
  struct Case {
    const char* name;
    void (*wait)();
  };
  for (const Case& c : {Case{"input wait", WaitForAnyInput}, Case{"key wait", WAITFORKEY},
                        Case{"pointer wait", WAITPOINTER}}) {
    EXPECT_EXIT(
        {
          OpenPad("3 -\n");  // then both volume buttons
          c.wait();
          std::exit(3);
        },
        testing::ExitedWithCode(0), "")
        << c.name;
  }
  // Off, the volume buttons are keys like the others.
  OpenPad("");
  QUITONVOLUME(0);
  WaitForAnyInput();
  WAITFORKEY();
  EXPECT_EQ(TicksSinceOpen(), 1u);
}

// The waits take the exit path without an error code of their own, so the
// report keeps an error recorded earlier; SHOWFRAME records error code 0.
TEST_F(InputCommandsTest, OnlyShowFrameRecordsAnErrorCodeWhenTheQuitCombinationEndsTheProgram) {
  struct Case {
    const char* name;
    void (*leave)();
    const char* script;  // then both volume buttons
    const char* report;  // error code, error line - 1, current line
  };
  const Case cases[] = {
      {"input wait", WaitForAnyInput, "3 -\n", "-End On Line\n3\n4\n9\n"},
      {"key wait", WAITFORKEY, "3 -\n", "-End On Line\n3\n4\n9\n"},
      {"SHOWFRAME", SHOWFRAME, "", "-End On Line\n0\n8\n9\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          ReportExitPathOnStderr();
          gRuntime.currentLine = 5;
          SetErrorCode(3);
          gRuntime.currentLine = 9;
          OpenPad(c.script);
          c.leave();
          std::exit(3);
        },
        testing::ExitedWithCode(0), c.report)
        << c.name;
  }
}

TEST_F(InputCommandsTest, TheKeyWaitReturnsOnceAButtonTypesACharacter) {
  OpenPad("3 -\n2 X+SELECT+L\n2 START\n1 -\n1 B\n1000 -\n");
  WAITFORKEY();
  EXPECT_EQ(TicksSinceOpen(), 5u);
  EXPECT_STREQ(LASTCHAR_S().CStr(), "") << "START typed once while it is held";
  NextTick();
  EXPECT_STREQ(LASTCHAR_S().CStr(), "") << "START still held";
  NextTick();
  NextTick();
  EXPECT_STREQ(LASTCHAR_S().CStr(), " ");  // B
}

TEST_F(InputCommandsTest, ThePointerWaitWaitsForTheReleaseThenForATouch) {
  std::string events;
  for (int i = 0; i < 6; ++i) events += TouchEvent(1, 10, 10);
  events += TouchEvent(0, 0, 0);
  for (int i = 0; i < 6; ++i) events += TouchEvent(1, 200, 100);
  root_.WriteFile("dev/touchscreen/wm97xx", events);
  root_.WriteFile("etc/pointercal", kIdentityCalibration);
  OpenPad("100000 -\n");
  WAITPOINTER();
  double x = 0, y = 0, b1 = 0, b2 = 0;
  POINTERSTATE(x, y, b1, b2);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(b1, 1);
}

TEST_F(InputCommandsTest, TextInputAppendsTypedCharactersUntilStart) {
  struct Case {
    const char* script;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"1 START\n", "abc", "abc"},
      {"1 B\n1 START\n", "abc", "abc "},
      {"1 B\n1 B\n1 -\n1 A\n1 START\n", "", " ,"},  // a held button types once
      {"1 UP\n1 CLICK\n1 START\n", "x", "x\xC8" "9"},
  };
  for (const Case& c : cases) {
    OpenPad("1 -\n" + std::string(c.script));  // the first frame shows the text
    BasicString text(c.before);
    INPUTTEXT(text, 10, 20);
    EXPECT_STREQ(text.CStr(), c.after) << c.script;
    EXPECT_EQ(screen_->screenSurfaces[3].pixels, nullptr);
    delete gRuntime.pad;
  }
  gRuntime.pad = nullptr;

  OpenPad("1 -\n1 START\n");
  EXPECT_STREQ(FILEPROMPT_S().CStr(), "File:");
  delete gRuntime.pad;
  OpenPad("1 -\n1 CLICK\n1 -\n1 CLICK\n1 START\n");
  double value = -1;
  INPUTNUMBER(value, 0, 0);
  EXPECT_EQ(value, 99);
}

// The text is shown over a copy of the screen, and after 21 frames without
// a key the cursor appears behind it.
TEST_F(InputCommandsTest, TextInputShowsTheTextOverTheScreenWithABlinkingCursor) {
  const std::string before = root_.Path() + "/before.png";
  const std::string after = root_.Path() + "/after.png";
  OpenPad("21 -\nshot " + before + "\n1 -\nshot " + after + "\n1 START\n");
  FillBackPage(0x001F);
  BasicString text("ab");
  INPUTTEXT(text, 10, 20);

  // Whether anything but the blue page shows in the 8-pixel cell at x.
  auto cellDrawn = [](const DecodedPng& png, int left) {
    for (int y = 20; y < 28; ++y) {
      for (int x = left; x < left + 8; ++x) {
        if (png.At(x, y)[2] != 248 || png.At(x, y)[0] != 0) return true;
      }
    }
    return false;
  };
  const DecodedPng first = ReadPngAsRgba(before);
  const DecodedPng second = ReadPngAsRgba(after);
  ASSERT_TRUE(first.ok);
  ASSERT_TRUE(second.ok);
  EXPECT_FALSE(cellDrawn(first, 100)) << "the screen as it was";
  EXPECT_TRUE(cellDrawn(first, 10)) << "a";
  EXPECT_TRUE(cellDrawn(first, 18)) << "b";
  EXPECT_FALSE(cellDrawn(first, 26)) << "no cursor yet";
  EXPECT_TRUE(cellDrawn(second, 26)) << "the cursor";
}

TEST_F(InputCommandsTest, WithoutAPadTheCommandsReadNothingAndDoNotWait) {
  double x = 5, y = 5, b1 = 5, b2 = 5;
  POINTERSTATE(x, y, b1, b2);
  EXPECT_EQ(x, 5);
  JOYSTATE(x, y, b1, b2);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(SCANCODESTATE(1), 0.0);
  EXPECT_STREQ(LASTCHAR_S().CStr(), "");
  EXPECT_EQ(JOYSTICKTOTAL(), 0.0);
  EXPECT_EQ(POINTERAXIS(3), 0.0);
  const uint64_t tick = PlatformCurrentTick();
  WAITFORKEY();
  WAITPOINTER();
  WaitForAnyInput();
  BasicString text("kept");
  INPUTTEXT(text, 0, 0);
  EXPECT_STREQ(text.CStr(), "kept");
  EXPECT_EQ(PlatformCurrentTick(), tick);
}

}  // namespace
