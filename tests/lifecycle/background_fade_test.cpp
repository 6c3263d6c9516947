// FADEINBMP on the virtual clock: 1.5 seconds of frames at 30 frames per
// second, the first of which a pad script's screenshot catches.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "devices/gp2x_pad.h"
#include "devices/pixel_writers.h"
#include "lifecycle/background_fade.h"
#include "platform/handheld_screen.h"
#include "platform/rgb565.h"
#include "platform/ticks.h"
#include "runtime/frame_clock.h"
#include "runtime/runtime_state.h"
#include "tests/lifecycle/paced_screen_fixture.h"
#include "tests/support/png_file.h"
#include "tests/support/subprocess.h"

namespace {

// Page colours in RGB565: white and pure blue.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlue = 0x001F;

class BackgroundFadeTest : public PacedScreenFixture {
 protected:
  // GP2X_ROOT points at the test directory, and the picture is a 320 x 240 all-blue PNG, with
  // every third byte from index 2 being the blue channel.
  void SetUp() override {
    PacedScreenFixture::SetUp();
    setenv("GP2X_ROOT", dir_.Path().c_str(), 1);
    std::vector<uint8_t> rgb(320 * 240 * 3, 0);
    for (size_t i = 2; i < rgb.size(); i += 3) rgb[i] = 255;
    ASSERT_TRUE(WritePngFile(picture_, 320, 240, PNG_FORMAT_RGB, rgb.data()));
  }
  // The pad is made by the test itself, so it is deleted here and the variables unset, leaving
  // later tests without them.
  void TearDown() override {
    delete gRuntime.pad;
    gRuntime.pad = nullptr;
    unsetenv("GP2X_PAD_SCRIPT");
    unsetenv("GP2X_ROOT");
    PacedScreenFixture::TearDown();
  }

  TemporaryDirectory dir_;
  const std::string picture_ = dir_.Path() + "/blue.png";
};

TEST_F(BackgroundFadeTest, TheScreenFadesIntoThePictureWhichBecomesTheBackground) {
  const std::string firstFrame = dir_.Path() + "/first.png";
  // The script's shot line writes the screenshot that the checks below read from firstFrame.
  setenv("GP2X_PAD_SCRIPT", dir_.WriteFile("pad.txt", "1 -\nshot " + firstFrame + "\n100000 -\n").c_str(), 1);
  gRuntime.pad = new Gp2xPad;
  testing::internal::CaptureStdout();
  gRuntime.pad->Open();
  testing::internal::GetCapturedStdout();
  // A white old screen makes the first frame's mix predictable.
  FillBackPage(kWhite);

  const uint64_t tick = PlatformCurrentTick();
  BasicString name(picture_.c_str());
  FADEINBMP(name);
  // 1.5 s at 30 frames per second: 45 frames (the virtual clock's whole
  // microseconds may add one), then the frame with the new background.
  const uint64_t frames = PlatformCurrentTick() - tick;
  EXPECT_GE(frames, 46u);
  EXPECT_LE(frames, 47u);

  // The first frame adds 0.9 of the old screen and 0.1 of the picture onto
  // a cleared page.
  const uint16_t mixed = AddRgb565(kBlue, AddRgb565(kWhite, 0, 229), 25);
  const DecodedPng first = ReadPngAsRgba(firstFrame);
  ASSERT_TRUE(first.ok);
  EXPECT_EQ(first.At(160, 120)[0], Red8(mixed));
  EXPECT_EQ(first.At(160, 120)[1], Green8(mixed));
  EXPECT_EQ(first.At(160, 120)[2], Blue8(mixed));

  // After the fade the picture is shown and kept as background slot 0, slots 1 and 2 are empty,
  // and both the blend value and alpha are back to their defaults.
  EXPECT_EQ(ShownPage()[0], kBlue);
  EXPECT_EQ(screen_->screenSurfaces[0].width, 320);
  EXPECT_EQ(screen_->screenSurfaces[1].pixels, nullptr);
  EXPECT_EQ(screen_->screenSurfaces[2].pixels, nullptr);
  EXPECT_EQ(gDisplay.blendValue, 0);
  EXPECT_EQ(screen_->alpha, 1.0f);
}

// A missing file leaves the clock, background slot 0 and the page exactly as they were.
TEST_F(BackgroundFadeTest, APictureThatIsNotThereChangesNothing) {
  RgbaImage old;
  MakeImage(old, 2, 2, Coded);
  screen_->screenSurfaces[0].CreateFromImage(old, 0);
  const uint64_t tick = PlatformCurrentTick();
  BasicString name((dir_.Path() + "/missing.png").c_str());
  testing::internal::CaptureStdout();
  FADEINBMP(name);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(PlatformCurrentTick(), tick);
  EXPECT_EQ(screen_->screenSurfaces[0].width, 2);
  EXPECT_EQ(std::count(gDisplay.backPage, gDisplay.backPage + 320 * 240, kPageFill), 320 * 240);
}

}  // namespace
