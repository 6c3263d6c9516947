// The stand-in's button device and touchscreen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gpio.h"
#include "platform/gpio_bits.h"
#include "platform/ticks.h"
#include "platform/touchscreen.h"
#include "tests/support/subprocess.h"

namespace {

class PadDevicesTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("GP2X_ROOT", root_.Path().c_str(), 1);
    unsetenv("GP2X_PAD_SCRIPT");
  }
  void TearDown() override {
    unsetenv("GP2X_ROOT");
    unsetenv("GP2X_PAD_SCRIPT");
  }

  void UseScript(const std::string& text) {
    setenv("GP2X_PAD_SCRIPT", root_.WriteFile("pad.txt", text).c_str(), 1);
  }

  // The word of one 4-byte read, or -1 when the read came back short.
  static int64_t ReadWord(int descriptor) {
    unsigned char bytes[4] = {};
    if (PlatformGpioRead(descriptor, bytes, sizeof bytes) != 4) return -1;
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | int64_t{bytes[3]} << 24;
  }

  TemporaryDirectory root_;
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

TEST_F(PadDevicesTest, WithoutAScriptTheDeviceFileIsUsedWhenThereIsOne) {
  EXPECT_EQ(PlatformGpioOpen(), -1);
  root_.WriteFile("dev/GPIO", std::string("\x01\x10\x02\x00", 4) + "\x40");
  const int descriptor = PlatformGpioOpen();
  ASSERT_GE(descriptor, 0);
  EXPECT_EQ(ReadWord(descriptor), 0x21001);
  EXPECT_EQ(ReadWord(descriptor), -1);
  PlatformGpioClose(descriptor);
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
