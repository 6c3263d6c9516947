/*
 * Checks the screen commands through ScreenFixture, reading the back page with Back: font slots
 * and glyph sizes, text drawing, screen size, background clearing, a missing screen, and what
 * SHOWFRAME resets and keeps. Font tests load either the built-in font (an empty name or an
 * unusable file) or a generated 256 x 64 image. The quit test runs in child processes so that the
 * pad and quit flag set there do not reach the rest of the tests.
 */
#include "gfx2d/screen_commands.h"

#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "devices/gp2x_pad.h"
#include "gfx2d/open_gl_velloris.h"
#include "lifecycle/show_frame.h"
#include "platform/handheld_screen.h"
#include "platform/ticks.h"
#include "runtime/runtime_state.h"
#include "swgl/swr_context.h"
#include "tests/gfx2d/gfx2d_fixture.h"
#include "tests/support/png_file.h"
#include "tests/support/subprocess.h"

namespace {

class ScreenCommandsTest : public ScreenFixture {
 protected:
  // A 256 x 64 font image: 128 glyphs of 16 x 8, every pixel opaque.
  std::string WriteFontImage() {
    // Every byte 255, so every pixel is opaque white; FONTGLYPHSIZE then reports 16 x 8.
    std::vector<uint8_t> rgba(256 * 64 * 4, 255);
    const std::string path = dir_.Path() + "/font.png";
    EXPECT_TRUE(WritePngFile(path, 256, 64, PNG_FORMAT_RGBA, rgba.data()));
    return path;
  }

  TemporaryDirectory dir_;
};

TEST_F(ScreenCommandsTest, FontSlotIsClampedAndFallsBackToTheBuiltinFont) {
  struct Case {
    double n;
    int32_t slot;
  };
  // Slots are clamped to 0..31 and fractions truncated: 40 and even 1e300 give 31, -3 gives 0, and
  // 2.9 gives 2.
  for (const Case& c : {Case{40, 31}, Case{-3, 0}, Case{2.9, 2}, Case{1e300, 31}}) {
    BasicString name;
    // An empty name loads the built-in font of 128 glyphs, 8 pixels wide.
    LOADFONTSLOT(name, c.n);
    EXPECT_EQ(gRuntime.currentFont, c.slot) << c.n;
    EXPECT_EQ(screen_->fonts[c.slot].cellWidth, 8) << c.n;
    EXPECT_EQ(screen_->fonts[c.slot].glyphCount, 128) << c.n;
  }
}

TEST_F(ScreenCommandsTest, FontSlotLoadsAFontImageFromDisk) {
  BasicString name(WriteFontImage().c_str());
  const std::string given = name.CStr();
  LOADFONTSLOT(name, 4);
  EXPECT_STREQ(name.CStr(), given.c_str());  // on disk: the name as given
  double w = 0, h = 0;
  FONTGLYPHSIZE(w, h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);

  for (const std::string& unusable : {dir_.Path() + "/missing.png", dir_.WriteFile("text.png", "no picture")}) {
    BasicString other(unusable.c_str());
    testing::internal::CaptureStdout();
    // The output is captured and discarded; a missing or non-picture file falls back to the
    // built-in font.
    LOADFONTSLOT(other, 4);
    testing::internal::GetCapturedStdout();
    FONTGLYPHSIZE(w, h);
    EXPECT_EQ(w, 8) << unusable;  // the built-in font
  }
}

TEST_F(ScreenCommandsTest, TextIsPrintedWithTheCurrentFont) {
  BasicString builtin;
  LOADFONTSLOT(builtin, 3);
  FillBackPage(0);
  // The position 10.7, 20.2 truncates to 10, 20, so cell pixel (2, 1) lands at (12, 21).
  SHOWTEXTAT(BasicString("AA"), 10.7, 20.2);  // positions truncated
  EXPECT_EQ(Back(12, 21), 0xFFFF);            // 'A' starts at cell pixel (2, 1)
  EXPECT_EQ(Back(20, 21), 0xFFFF);            // the second one 8 pixels on
  EXPECT_EQ(Back(12, 20), 0x0841);            // the outline above

  FillBackPage(0);
  // 0.5 is printed as ".5": '.' fills the first cell and '5' the second, starting at x 8.
  SHOWTEXTAT(0.5, 0, 0);  // the number text ".5"
  EXPECT_EQ(Back(8 + 2, 1), 0xFFFF);  // '5' begins with a full top row
  EXPECT_EQ(Back(3, 6), 0xFFFF);      // '.' sits at the bottom
}

TEST_F(ScreenCommandsTest, ScreenSizeAndClearBackground) {
  double w = 0, h = 0;
  SCREENSIZE(w, h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);

  RgbaImage picture;
  MakeImage(picture, 4, 4, Coded);
  screen_->screenSurfaces[0].CreateFromImage(picture, 0);
  // Frees background surface 0 and clears the whole back page to 0.
  CLEARBACKGROUND();
  EXPECT_EQ(screen_->screenSurfaces[0].pixels, nullptr);
  EXPECT_EQ(std::count(gDisplay.backPage, gDisplay.backPage + 320 * 240, 0), 320 * 240);
}

TEST_F(ScreenCommandsTest, CommandsWithoutAScreenDoNothing) {
  // With no screen, every command returns without writing: w keeps -1, the font stays 0 and the
  // page keeps kPageFill.
  gRuntime.screen = nullptr;
  double w = -1, h = -1;
  SCREENSIZE(w, h);
  FONTGLYPHSIZE(w, h);
  BasicString name;
  LOADFONTSLOT(name, 5);
  SHOWTEXTAT(name, 0, 0);
  CLEARBACKGROUND();
  SHOWFRAME();
  EXPECT_EQ(w, -1);
  EXPECT_EQ(gRuntime.currentFont, 0);
  EXPECT_EQ(std::count(gDisplay.backPage, gDisplay.backPage + 320 * 240, kPageFill), 320 * 240);
}

TEST_F(ScreenCommandsTest, ShowFrameStartsTheNextFrameAfresh) {
  RgbaImage picture;
  MakeImage(picture, 8, 8, Coded);
  screen_->screenSurfaces[0].CreateFromImage(picture, 0);
  gRuntime.frameTime = 1234.0;
  uint16_t* drawn = gDisplay.backPage;
  // Blend, alpha and viewport are changed first so the frame can be seen to reset them.
  gDisplay.SetBlendMode(-100);
  screen_->alpha = 0.25f;
  screen_->SetViewport(10, 10, 20, 20);
  // The page that becomes the back page keeps what lies beyond the picture.
  std::fill(gDisplay.frontPage, gDisplay.frontPage + 320 * 240, 0x0F0F);

  const uint64_t tick = PlatformCurrentTick();
  SHOWFRAME();
  // The platform tick advances once per presented frame.
  EXPECT_EQ(PlatformCurrentTick(), tick + 1);  // one presented frame
  EXPECT_EQ(gRuntime.previousFrameTime, 1234.0);
  EXPECT_GT(gRuntime.frameTime, 1234.0);
  // The page drawn on is now shown, and the former front page becomes the back page.
  EXPECT_EQ(ShownPage(), drawn);
  EXPECT_EQ(gDisplay.blendValue, 0);
  EXPECT_EQ(screen_->alpha, 1.0f);
  EXPECT_EQ(gDisplay.clipWidth, 320);
  EXPECT_EQ(gSwrContext.pipeline.viewportHalfWidth, 160);
  // The 8 x 8 background is redrawn on the new back page, while pixels beyond it keep the old
  // front page's 0x0F0F.
  EXPECT_EQ(Back(7, 7), CodedRgb565(7, 7));  // the background on the new back page
  EXPECT_EQ(Back(8, 0), 0x0F0F);
}

TEST_F(ScreenCommandsTest, BothVolumeButtonsEndTheProgramWhileTheQuitFlagIsSet) {
  // A script that has ended holds both volume buttons.
  const std::string script = dir_.WriteFile("quit.pad", "# nothing: the buttons of the end at once\n");
  struct Case {
    uint8_t quitFlag;
    int status;  // 0: ended through the exit path; 3: the frame came back
  };
  // With the quit flag set, SHOWFRAME leaves through the exit path with status 0; without it, the
  // frame returns and the child ends with 3.
  for (const Case& c : {Case{1, 0}, Case{0, 3}}) {
    EXPECT_EXIT(
        {
          setenv("GP2X_PAD_SCRIPT", script.c_str(), 1);
          setenv("GP2X_ROOT", dir_.Path().c_str(), 1);
          gRuntime.pad = new Gp2xPad;
          gRuntime.pad->Open();
          gRuntime.quitFlag = c.quitFlag;
          SHOWFRAME();
          _exit(3);
        },
        testing::ExitedWithCode(c.status), "")
        << "quit flag " << int(c.quitFlag);
  }
}

}  // namespace
