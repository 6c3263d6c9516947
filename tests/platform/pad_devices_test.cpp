// The stand-in's button device and touchscreen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/display_hardware.h"
#include "platform/gpio.h"
#include "platform/gpio_bits.h"
#include "platform/handheld_screen.h"
#include "platform/mmsp2_registers.h"
#include "platform/physical_memory.h"
#include "platform/ticks.h"
#include "platform/touchscreen.h"
#include "tests/platform/pad_root_fixture.h"
#include "tests/support/png_file.h"

namespace {

class PadDevicesTest : public PadRootTest {
 protected:
  // The word of one 4-byte read, or -1 when the read came back short.
  static int64_t ReadWord(int descriptor) {
    unsigned char bytes[4] = {};
    if (PlatformGpioRead(descriptor, bytes, sizeof bytes) != 4) return -1;
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | int64_t{bytes[3]} << 24;
  }
};

TEST_F(PadDevicesTest, ScriptPlaysTheButtonsTickByTickFromTheOpen) {
  PlatformInputWaitRound();  // ticks before the open do not count
  UseScript("1 START\n2 UP+A\n");
  const int descriptor = PlatformGpioOpen();
  ASSERT_GE(descriptor, 0);
  const int64_t expected[] = {GpioMask(kGpioStart), GpioMask(kGpioUp) | GpioMask(kGpioA),
                              GpioMask(kGpioUp) | GpioMask(kGpioA), kGpioQuitCombination, kGpioQuitCombination};
  for (int64_t word : expected) {
    EXPECT_EQ(ReadWord(descriptor), word);
    EXPECT_EQ(ReadWord(descriptor), word) << "reads within one tick agree";
    PlatformInputWaitRound();
  }
  PlatformGpioClose(descriptor);
  EXPECT_EQ(ReadWord(descriptor), -1);
}

TEST_F(PadDevicesTest, AScriptThatCannotBePlayedHoldsTheQuitCombinationAtOnce) {
  UseScript("1 UP\n2 JUMP\n");
  const std::string scripts[] = {getenv("GP2X_PAD_SCRIPT"), root_.Path() + "/missing.txt"};
  for (const std::string& script : scripts) {
    setenv("GP2X_PAD_SCRIPT", script.c_str(), 1);
    const int descriptor = PlatformGpioOpen();
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(ReadWord(descriptor), kGpioQuitCombination);
    PlatformGpioClose(descriptor);
  }
}

// The screen shows one page filled with a colour; the red of a saved
// screenshot tells which.
class ScreenshotTest : public PadDevicesTest {
 protected:
  static constexpr uint32_t kPage = 0x3101000;

  void SetUp() override {
    PadDevicesTest::SetUp();
    ASSERT_TRUE(OpenPhysicalMemory());
    page_ = static_cast<uint16_t*>(MapPhysicalMemory(kPage, kScreenWidth * kScreenHeight * 2));
    WriteDisplayRegister(kRegFrameLow, kPage & 0xFFFF);
    WriteDisplayRegister(kRegFrameHigh, kPage >> 16);
  }
  void Show(uint16_t red) { std::fill(page_, page_ + kScreenWidth * kScreenHeight, red << 11); }
  // The script line that saves the shown page to the file in GP2X_ROOT.
  std::string ShotLine(const std::string& file) const { return "shot " + root_.Path() + "/" + file + "\n"; }
  // The red of a screenshot's first pixel, -1 when there is no such file.
  int ShotRed(const std::string& file) const {
    const DecodedPng png = ReadPngAsRgba(root_.Path() + "/" + file);
    return png.ok ? png.At(0, 0)[0] >> 3 : -1;
  }

  uint16_t* page_ = nullptr;
};

TEST_F(ScreenshotTest, ScriptScreenshotsSaveTheShownPageWhenTheirTickComes) {
  Show(1);
  UseScript(ShotLine("at-open.png") + "1 A\n" + ShotLine("first.png") + "2 -\n" + ShotLine("second.png"));
  const int descriptor = PlatformGpioOpen();
  ASSERT_GE(descriptor, 0);
  EXPECT_EQ(ShotRed("at-open.png"), 1);
  EXPECT_EQ(ShotRed("first.png"), -1);
  Show(2);
  PlatformInputWaitRound();
  EXPECT_EQ(ShotRed("first.png"), 2);
  Show(3);
  PlatformInputWaitRound();
  EXPECT_EQ(ShotRed("second.png"), -1);
  Show(4);
  PlatformInputWaitRound();
  EXPECT_EQ(ShotRed("second.png"), 4);
  Show(5);
  PlatformInputWaitRound();
  EXPECT_EQ(ShotRed("first.png"), 2);  // each is taken once
  PlatformGpioClose(descriptor);
}

TEST_F(ScreenshotTest, AScreenshotThatCannotBeSavedIsReportedAndTheScriptPlaysOn) {
  Show(1);
  UseScript("shot /nonexistent-dir/shot.png\n1 B\n");
  testing::internal::CaptureStderr();
  const int descriptor = PlatformGpioOpen();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "GP2X_PAD_SCRIPT: the screenshot /nonexistent-dir/shot.png cannot be saved\n");
  EXPECT_EQ(ReadWord(descriptor), GpioMask(kGpioB));
  PlatformGpioClose(descriptor);
}

TEST_F(PadDevicesTest, WithoutAScriptTheDeviceFileIsUsedWhenThereIsOne) {
  unsetenv("GP2X_PAD_SCRIPT");
  root_.WriteFile("dev/GPIO", std::string("\x01\x10\x02\x00", 4) + "\x40");
  const int descriptor = PlatformGpioOpen();
  ASSERT_GE(descriptor, 0);
  EXPECT_EQ(ReadWord(descriptor), 0x21001);
  EXPECT_EQ(ReadWord(descriptor), -1);
  PlatformGpioClose(descriptor);
}

// Nothing could ever press a button: the program ends instead of waiting.
TEST_F(PadDevicesTest, WithNeitherDeviceNorScriptNorWindowTheProgramEnds) {
  unsetenv("GP2X_PAD_SCRIPT");
  EXPECT_EXIT(PlatformGpioOpen(), testing::ExitedWithCode(1),
              "^The pad cannot be played: there is no button device, no GP2X_PAD_SCRIPT and no window\\. ");
}

TEST_F(PadDevicesTest, TouchscreenIsMissingByDefault) {
  EXPECT_EQ(PlatformTouchscreenOpen(), -1);
  unsetenv("GP2X_ROOT");
  EXPECT_EQ(PlatformTouchscreenOpen(), -1);
}

// A read that waited for the driver's next event would hang the input
// wait: with no event pending it must come back at once.
TEST_F(PadDevicesTest, TouchscreenOpensWithoutBlockingAndReadsDoNotWait) {
  const std::string device = root_.Path() + "/dev/touchscreen/wm97xx";
  root_.WriteFile("dev/touchscreen/placeholder", "");
  ASSERT_EQ(mkfifo(device.c_str(), 0600), 0);
  const int writer = open(device.c_str(), O_RDWR);  // keeps the pipe open, sends nothing
  ASSERT_GE(writer, 0);
  const int descriptor = PlatformTouchscreenOpen();
  ASSERT_GE(descriptor, 0);
  EXPECT_NE(fcntl(descriptor, F_GETFL) & O_NONBLOCK, 0);
  unsigned char event[16];
  EXPECT_EQ(PlatformTouchscreenRead(descriptor, event, sizeof event), -1);
  const unsigned char touch[16] = {1, 0, 0, 8, 0, 8};
  ASSERT_EQ(write(writer, touch, sizeof touch), 16);
  EXPECT_EQ(PlatformTouchscreenRead(descriptor, event, sizeof event), 16);
  EXPECT_EQ(event[3], 8);
  PlatformTouchscreenClose(descriptor);
  close(writer);
}

}  // namespace
