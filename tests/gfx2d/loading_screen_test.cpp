// Start-up shows "Loading..." in the built-in font, centred; the shown
// page is saved as a screenshot by a child that runs start-up, and read
// back here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

#include "gfx2d/bitmap_font.h"
#include "gfx2d/rgb565.h"
#include "gfx2d/rgba_image.h"
#include "platform/handheld_screen.h"
#include "runtime/runtime_state.h"
#include "runtime/startup.h"
#include "tests/support/png_file.h"
#include "tests/support/subprocess.h"

namespace {

// The screenshot's colour of a font image pixel drawn on the cleared page:
// transparent pixels leave black, the others go through RGB565.
std::array<uint8_t, 3> OnScreen(const uint8_t* fontPixel) {
  if (fontPixel[3] == 0) return {0, 0, 0};
  const uint16_t p = ToRgb565(fontPixel[0], fontPixel[1], fontPixel[2]);
  return {Red8(p), Green8(p), Blue8(p)};
}

TEST(LoadingScreenTest, StartUpShowsLoadingCentred) {
  TemporaryDirectory dir;
  const std::string shot = dir.Path() + "/startup.png";
  EXPECT_EXIT(
      {
        setenv("GP2X_ROOT", dir.Path().c_str(), 1);
        gRuntime.width = 320;
        gRuntime.height = 240;
        gRuntime.frameRate = 30;
        RuntimeStartup("Tilvaro");
        std::exit(SaveShownPage(shot.c_str()) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");

  const DecodedPng png = ReadPngAsRgba(shot);
  ASSERT_TRUE(png.ok);
  ASSERT_EQ(png.width, 320);
  ASSERT_EQ(png.height, 240);
  RgbaImage font;
  BuildBuiltinFontImage(font);
  const std::string text = "Loading...";
  const int left = (320 - 10 * 8) / 2;  // 120
  const int top = (240 - 8) / 2;        // 116
  int lit = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      std::array<uint8_t, 3> expected{0, 0, 0};
      if (x >= left && x < left + 80 && y >= top && y < top + 8) {
        const unsigned char c = static_cast<unsigned char>(text[(x - left) / 8]);
        expected = OnScreen(font.PixelAt((c % 16) * 8 + (x - left) % 8, (c / 16) * 8 + (y - top)));
      }
      const uint8_t* got = png.At(x, y);
      ASSERT_EQ((std::array<uint8_t, 3>{got[0], got[1], got[2]}), expected) << "pixel " << x << "," << y;
      if (expected[0] == 248) ++lit;
    }
  }
  EXPECT_GT(lit, 50);  // the text is really there
}

TEST(LoadingScreenTest, StartUpWithoutAScreenLeavesThroughTheExitPath) {
  TemporaryDirectory dir;
  EXPECT_EXIT(
      {
        setenv("GP2X_ROOT", dir.Path().c_str(), 1);
        dup2(2, 1);  // the messages go to standard output
        gRuntime.width = 640;  // no page holds it
        gRuntime.height = 480;
        RuntimeStartup("Tilvaro");
        std::exit(3);
      },
      testing::ExitedWithCode(0), "The screen cannot be opened\nshutdown\n(.|\n)*exit\n");
}

}  // namespace
