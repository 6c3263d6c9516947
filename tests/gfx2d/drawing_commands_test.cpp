// The dialect's 2D drawing commands, checked by the pixels they leave on
// the back page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>

#include "devices/pixel_writers.h"
#include "gfx2d/draw_state_commands.h"
#include "gfx2d/image_save_commands.h"
#include "gfx2d/paint_commands.h"
#include "gfx2d/sprite_commands.h"
#include "gfx2d/target_commands.h"
#include "lifecycle/show_frame.h"
#include "runtime/runtime_state.h"
#include "swgl/swr_context.h"
#include "tests/gfx2d/gfx2d_fixture.h"
#include "tests/support/png_file.h"
#include "tests/support/subprocess.h"

namespace {

// Used as input to show that the commands turn NaN into a defined value such as colour 0, blend 0
// or font 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class DrawingCommandsTest : public ScreenFixture {
 protected:
  // Holds the PNG files that the save commands write, so they can be read back.
  TemporaryDirectory dir_;
};

TEST_F(DrawingCommandsTest, SpritesAreDrawnWholeStretchedAndScaledAboutTheirCentre) {
  // Slot 1 is a solid 4 x 4 coded sprite, so the drawn area is exactly where it lands.
  LoadCoded(1, 4, 4);
  struct Case {
    const char* name;
    std::function<void()> draw;
    Area area;
  };
  // Positions are truncated toward zero. Scaling keeps the centre (202, 102) of a 4 x 4 stamp at
  // (200, 100): half size gives 2 x 2 starting at 201, and double width gives 8 wide starting at
  // 202 - 4 = 198.
  const Case cases[] = {
      {"stamp, position truncated", [] { STAMPSPRITE(1, 10.9, 20.2); }, {10, 20, 4, 4}},
      {"stretched", [] { STAMPSPRITESTRETCHED(1, 40, 0, 8, 6); }, {40, 0, 8, 6}},
      {"scaled 1 x 1", [] { STAMPSPRITESCALED(1, 100, 100, 1, 1); }, {100, 100, 4, 4}},
      {"scaled to half about the centre", [] { STAMPSPRITESCALED(1, 200, 100, 0.5, 0.5); }, {201, 101, 2, 2}},
      {"scaled 2 x 1", [] { STAMPSPRITESCALED(1, 200, 100, 2, 1); }, {198, 100, 8, 4}},
      {"sprite number outside the slots", [] { STAMPSPRITESCALED(-1, 0, 0, 1, 1); }, kNothing},
  };
  for (const Case& c : cases) {
    FillBackPage(kPageFill);
    c.draw();
    EXPECT_EQ(DrawnArea(), c.area) << c.name;
  }

  FillBackPage(kPageFill);
  STAMPSPRITE(1, 10.9, 20.2);
  // The corners show that the picture is not flipped: page (10, 20) holds source (0, 0) and page
  // (13, 23) holds source (3, 3).
  EXPECT_EQ(Back(10, 20), CodedRgb565(0, 0));
  EXPECT_EQ(Back(13, 23), CodedRgb565(3, 3));
  // The page is not refilled; the stretched copy lands at x 40 and up, clear of the first stamp.
  STAMPSPRITESTRETCHED(1, 40, 0, 8, 8);  // every pixel twice in each direction
  EXPECT_EQ(BackRow(1, 40, 4), (std::vector<uint16_t>{CodedRgb565(0, 0), CodedRgb565(0, 0), CodedRgb565(1, 0),
                                                       CodedRgb565(1, 0)}));
  STAMPSPRITESCALED(1, 200, 100, 0.5, 0.5);  // every second pixel
  // Page row 102 is the second row of the 2 x 2 copy starting at row 101, and it reads source row
  // 2 at source columns 0 and 2.
  EXPECT_EQ(BackRow(102, 201, 2), (std::vector<uint16_t>{CodedRgb565(0, 2), CodedRgb565(2, 2)}));
}

TEST_F(DrawingCommandsTest, RotatedSpritesTakeTheirAngleAndZoom) {
  LoadCoded(1, 20, 10);
  // Angle 0, zoom 2: the 28 x 28 turned copy doubled about the same centre.
  STAMPSPRITEROTZOOM(1, 100, 50, 0, 2);
  // The 20 x 10 sprite has its centre at (110, 55); doubled it spans x 90 to 129 and y 45 to 64.
  // Page (91, 46) maps back to source (0, 0), and page (129, 64) to the last source pixel (19, 9).
  EXPECT_EQ(Back(91, 46), CodedRgb565(0, 0));
  EXPECT_EQ(Back(129, 64), CodedRgb565(19, 9));

  FillBackPage(kPageFill);
  STAMPSPRITEROTATED(1, 100, 50, 0);
  EXPECT_EQ(DrawnArea(), (Area{100, 50, 20, 10}));
  FillBackPage(kPageFill);
  STAMPSPRITEROTATED(1, 100, 50, 90);  // standing upright about the same centre
  // The quarter turn swaps the size to 10 x 20 about the same centre, so the left edge is 110 - 5
  // = 105.
  EXPECT_EQ(DrawnArea(), (Area{105, 46, 10, 20}));
}

TEST_F(DrawingCommandsTest, FramesAreCutRowByRowAndMissingFramesDrawNothing) {
  // 64 x 48: four columns and three rows of 16 x 16 frames.
  LoadPicture(2, 64, 48, [](int x, int y) { return Coded(x / 2, y / 2); });
  // The frame size is written into slot 2's record before each case, so every case cuts the same
  // picture its own way.
  SpriteInfo& info = screen_->spriteInfo[2];
  struct Case {
    int16_t frameWidth, frameHeight;
    double frame;
    Area area;
    int sourceX, sourceY;  // the image pixel drawn at the frame's top-left
  };
  // Frame n is read at column n % 4 and row n / 4 after truncation: 5 gives (1, 1) at source (16,
  // 16), and 7.9 gives 7, which is (3, 1) at source (48, 16). The x of 100.5 lands at 100.
  const Case cases[] = {
      {16, 16, 5, {100, 100, 16, 16}, 16, 16},  // second frame of the second row
      {16, 16, 0, {100, 100, 16, 16}, 0, 0},
      {16, 16, 7.9, {100, 100, 16, 16}, 48, 16},
      {16, 16, 11, {100, 100, 16, 16}, 48, 32},  // the last one
      {16, 16, 12, kNothing, 0, 0},               // below the image
      {16, 16, -1, kNothing, 0, 0},
      {16, 16, -1e300, kNothing, 0, 0},
      {0, 0, 0, kNothing, 0, 0},     // no frame size
      {16, 0, 0, kNothing, 0, 0},
      {100, 16, 0, kNothing, 0, 0},  // wider than the image: no column of frames
      {-16, 16, 0, kNothing, 0, 0},
  };
  for (const Case& c : cases) {
    info.frameWidth = c.frameWidth;
    info.frameHeight = c.frameHeight;
    FillBackPage(kPageFill);
    STAMPFRAME(2, c.frame, 100.5, 100);
    const Area drawn = DrawnArea();
    EXPECT_EQ(drawn, c.area) << c.frameWidth << " x " << c.frameHeight << " frame " << c.frame;
    if (drawn.width != 0) {
      // The picture is coded at half resolution, so source (16, 16) shows as CodedRgb565(8, 8).
      EXPECT_EQ(Back(100, 100), CodedRgb565(c.sourceX / 2, c.sourceY / 2)) << c.frame;
    }
  }
}

TEST_F(DrawingCommandsTest, CollisionsOfSolidPixelsAndOfFrames) {
  LoadCoded(3, 4, 4);  // solid, without key
  LoadPicture(4, 4, 4, [](int x, int y) { return x == 3 && y == 3 ? Coded(x, y) : kTransparent; });  // one solid pixel
  // 8 x 4: frame 0 solid, frame 1 transparent.
  LoadPicture(5, 8, 4, [](int x, int y) { return x < 4 ? Coded(x, y) : kTransparent; });
  screen_->spriteInfo[5].frameWidth = 4;
  screen_->spriteInfo[5].frameHeight = 4;
  struct Case {
    const char* name;
    double result;
  };
  // The sprite collision arguments are slot, x and y for each sprite. The frame collision
  // arguments are slot, frame, x and y for each sprite. All results are worked out as the array is
  // built, in order.
  const Case cases[] = {
      {"solid sprites overlapping", SPRITESCOLLIDE(3, 0, 0, 3, 3, 0)},
      {"solid sprites apart", SPRITESCOLLIDE(3, 0, 0, 3, 10, 0)},
      {"over the one solid pixel", SPRITESCOLLIDE(4, 0, 0, 3, 2, 2)},
      {"only over transparent pixels", SPRITESCOLLIDE(4, 0, 0, 3, -2, -2)},
      {"a solid frame", FRAMESCOLLIDE(5, 0, 0, 0, 3, 0, 2, 2)},
      {"a transparent frame", FRAMESCOLLIDE(5, 1, 0, 0, 3, 0, 2, 2)},
      {"a frame that does not exist", FRAMESCOLLIDE(5, -1, 0, 0, 3, 0, 2, 2)},
      {"a sprite without frames counts whole", FRAMESCOLLIDE(3, 7, 0, 0, 4, 9, -2, -2)},
      {"a sprite number outside the slots", SPRITESCOLLIDE(-1, 0, 0, 3, 0, 0)},
  };
  // In the eighth case sprite 3 has no frame size, so frame 7 is ignored and it covers (0, 0) to
  // (3, 3); sprite 4 at (-2, -2) puts its one solid pixel at (1, 1), inside that square, so the
  // result is 1.
  const double expected[] = {1, 0, 1, 0, 1, 0, 0, 1, 0};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].result, expected[i]) << cases[i].name;
}

TEST_F(DrawingCommandsTest, CapturedAreasBecomeSpritesOfTheirSize) {
  // Row 12, x 10 to 14, gets distinct values, which become row 2 of the 5 x 3 capture.
  for (int x = 0; x < 5; ++x) gDisplay.backPage[12 * 320 + 10 + x] = static_cast<uint16_t>(0x1000 + x);
  CAPTURESPRITE(7, 10, 10, 5, 3);
  double w = -1, h = -1;
  SPRITEDIMENSIONS(7, w, h);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  STAMPSPRITE(7, 100, 100);
  // Stamped at (100, 100), captured row 2 lands on page row 102 with the same five values.
  EXPECT_EQ(BackRow(102, 100, 5), BackRow(12, 10, 5));

  // Slot 8 is never filled, and -1 and 70000 are outside the slots; each reports 0 x 0.
  for (double n : {8.0, -1.0, 70000.0}) {  // an empty sprite, numbers outside the slots
    SPRITEDIMENSIONS(n, w, h);
    EXPECT_EQ(w, 0) << n;
    EXPECT_EQ(h, 0) << n;
  }
}

TEST_F(DrawingCommandsTest, PixelsLinesAndRectanglesInDialectColours) {
  PAINTPIXEL(5.7, 6.2, 0x0000FF);  // red in the low byte
  // The low byte is red, so 0x0000FF becomes RGB565 red 0xF800. Reading it back gives 0x0000F8,
  // because the low three bits are lost.
  EXPECT_EQ(Back(5, 6), 0xF800);
  EXPECT_EQ(PIXELCOLOUR(5, 6), 0x0000F8);
  PAINTLINE(0, 10, 4, 10, 0x00FF00);
  // Both end points are drawn, x 0 to 4, and x 5 keeps the fill.
  EXPECT_EQ(BackRow(10, 0, 6), (std::vector<uint16_t>{0x07E0, 0x07E0, 0x07E0, 0x07E0, 0x07E0, kPageFill}));
  FillBackPage(kPageFill);
  PAINTRECT(20, 20, 3, 2, 0xFF0000);
  EXPECT_EQ(DrawnArea(), (Area{20, 20, 3, 2}));
  EXPECT_EQ(PIXELCOLOUR(22, 21), 0xF80000);
  PAINTRECT(30, 20, -3, -2, 0xFF0000);  // extends left and up, the corner included
  // A width of -3 from x 30 covers x 28 to 30, and a height of -2 from y 20 covers y 19 to 20; x
  // 27 still matches the unpainted (0, 0).
  EXPECT_EQ(PIXELCOLOUR(28, 19), 0xF80000);
  EXPECT_EQ(PIXELCOLOUR(27, 19), PIXELCOLOUR(0, 0));

  struct Colour {
    double given;
    uint16_t stored;
  };
  // Negative input and NaN give 0, and too large a value saturates to 0xFFFF. The grey 0x808080
  // gives 0x8000 | 0x0400 | 0x0010 = 0x8410.
  for (const Colour& c : {Colour{-5, 0}, Colour{1e12, 0xFFFF}, Colour{kNaN, 0}, Colour{0x808080, 0x8410}}) {
    PAINTPIXEL(50, 50, c.given);
    EXPECT_EQ(Back(50, 50), c.stored) << c.given;
  }
  // Points off the page read as 0.
  EXPECT_EQ(PIXELCOLOUR(-1, 0), 0);
  EXPECT_EQ(PIXELCOLOUR(0, 240), 0);
}

TEST_F(DrawingCommandsTest, ClipViewClipsTwoDimensionalDrawingAndTheWholeScreenComesBack) {
  CLIPVIEW(-10, 0, 100, 50);
  PAINTRECT(0, 0, 320, 240, 0xFFFFFF);
  // The 2D clip starts at x 0 but keeps the width of 100, while the GL viewport keeps x -10 as
  // given.
  EXPECT_EQ(DrawnArea(), (Area{0, 0, 100, 50}));
  // The software GL keeps the origin as given: centre x = -10 + 100 / 2.
  EXPECT_EQ(gSwrContext.pipeline.viewportCentreX, 40 << 16);
  EXPECT_EQ(gSwrContext.pipeline.viewportHalfWidth, 50);

  CLIPVIEW(50, 60, 10, 10);
  FillBackPage(kPageFill);
  PAINTRECT(0, 0, 320, 240, 0xFFFFFF);
  EXPECT_EQ(DrawnArea(), (Area{50, 60, 10, 10}));

  // A 0 x 0 view brings back clipping to the whole 320 x 240 page.
  CLIPVIEW(0, 0, 0, 0);
  FillBackPage(kPageFill);
  PAINTRECT(0, 0, 320, 240, 0xFFFFFF);
  EXPECT_EQ(DrawnArea(), (Area{0, 0, 320, 240}));
}

TEST_F(DrawingCommandsTest, AlphaLevelChoosesTheWayOfDrawingAndItsStrength) {
  struct Case {
    double a;
    int32_t blendValue;
    PixelWriter writer;
    float alpha;
  };
  // The sign of the level picks the writer: 0 is plain, positive adds, negative blends. The
  // strength is the level times 255, truncated and kept within 255 either way: 0.5 gives 127, and
  // 0.001 gives 0.255, which is still raised to 1. alpha is the level's size, at most 1, and 1 for
  // plain drawing. NaN counts as 0.
  const Case cases[] = {
      {0, 0, WritePixelPlain, 1.0f},
      {0.001, 1, WritePixelAdd, 0.001f},        // never 0
      {-0.001, -1, WritePixelBlend, 0.001f},
      {-0.5, -127, WritePixelBlend, 0.5f},
      {0.5, 127, WritePixelAdd, 0.5f},
      {2, 255, WritePixelAdd, 1.0f},
      {200, 255, WritePixelAdd, 1.0f},          // would wrap round to blending as 16 bits
      {-200, -255, WritePixelBlend, 1.0f},
      {1e300, 255, WritePixelAdd, 1.0f},
      {kNaN, 0, WritePixelPlain, 1.0f},
  };
  for (const Case& c : cases) {
    ALPHALEVEL(c.a);
    EXPECT_EQ(gDisplay.blendValue, c.blendValue) << c.a;
    EXPECT_EQ(gDisplay.pixelWriter, c.writer) << c.a;
    EXPECT_FLOAT_EQ(screen_->alpha, c.alpha) << c.a;
  }

  // Added at full strength: the page's pixel and the colour saturate to white.
  ALPHALEVEL(200);
  PAINTPIXEL(0, 0, 0xFFFFFF);
  EXPECT_EQ(Back(0, 0), 0xFFFF);
  // Showing a frame puts drawing back to plain at full alpha.
  SHOWFRAME();
  EXPECT_EQ(gDisplay.blendValue, 0);
  EXPECT_EQ(screen_->alpha, 1.0f);
}

TEST_F(DrawingCommandsTest, KeyColourAppliesToWhatIsGrabbedAfterwards) {
  struct Case {
    double given;
    uint32_t key;
  };
  // One value sets both the sprite key and the font key; negative input becomes 0, which leaves
  // black as the key for the capture below.
  for (const Case& c : {Case{0x00FF00, 0x00FF00}, Case{-5, 0}, Case{0, 0}}) {
    KEYCOLOUR(c.given);
    EXPECT_EQ(screen_->keyColour, c.key) << c.given;
    EXPECT_EQ(screen_->fontKeyColour, c.key) << c.given;
  }
  // Black is now transparent in a sprite grabbed from the page.
  FillBackPage(0);
  gDisplay.backPage[0] = 0xFFFF;
  // The capture is taken after the key is set to 0, so its black pixel is keyed out and the stamp
  // leaves the fill there.
  CAPTURESPRITE(6, 0, 0, 2, 1);
  FillBackPage(kPageFill);
  STAMPSPRITE(6, 10, 10);
  EXPECT_EQ(BackRow(10, 10, 2), (std::vector<uint16_t>{0xFFFF, kPageFill}));
}

TEST_F(DrawingCommandsTest, FontSelectionAndFrameRateAreClampedToTheirRanges) {
  struct FontCase {
    double n;
    int32_t font;
  };
  // Fonts are truncated and kept within 0 to 31, and NaN selects 0.
  for (const FontCase& c : {FontCase{40, 31}, FontCase{-1, 0}, FontCase{3.7, 3}, FontCase{kNaN, 0}}) {
    FONTSELECT(c.n);
    EXPECT_EQ(gRuntime.currentFont, c.font) << c.n;
  }
  struct RateCase {
    double fps;
    double period;
  };
  // The period is 1000 / fps ms; a rate of 0 or less falls back to a 2 ms period.
  for (const RateCase& c : {RateCase{0, 2}, RateCase{25, 40}, RateCase{-5, 2}, RateCase{30, 1000.0 / 30}}) {
    FRAMERATECAP(c.fps);
    EXPECT_DOUBLE_EQ(screen_->framePeriod, c.period) << c.fps;
  }
}

TEST_F(DrawingCommandsTest, DisplayFlagTellsWhetherAWindowWasAskedFor) {
  screen_->SetDisplayFlag();
  EXPECT_EQ(DISPLAYFLAG(), 1.0);
  screen_->ClearDisplayFlag();
  EXPECT_EQ(DISPLAYFLAG(), 0.0);
}

TEST_F(DrawingCommandsTest, RenderTargetsKeepWhatWasDrawnIntoThem) {
  // Target 0 is backed by sprite slot 20 with a size of 8 x 4, the size reported for slot 20
  // below.
  MAKETARGET(0, 20, 8, 4);
  DRAWTARGET(0);
  PAINTRECT(0, 0, 100, 100, 0x0000FF);  // clipped to the target's picture
  DRAWTARGET(-1);
  // While the target was drawn to, the page stayed untouched.
  EXPECT_EQ(DrawnArea(), kNothing);     // the screen area is back as it was
  double w = 0, h = 0;
  SPRITEDIMENSIONS(20, w, h);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 4);
  STAMPSPRITE(20, 50, 50);
  EXPECT_EQ(DrawnArea(), (Area{50, 50, 8, 4}));
  // The rectangle was cut to the target's 8 x 4, so its last pixel (7, 3) lands at (57, 53).
  EXPECT_EQ(Back(57, 53), 0xF800);
}

TEST_F(DrawingCommandsTest, CapturedBackgroundStartsEveryFrame) {
  FillBackPage(0x1234);
  CAPTUREBACKGROUND();
  FillBackPage(kPageFill);
  // The captured page comes back at the show, replacing what was drawn after the capture.
  SHOWFRAME();
  EXPECT_EQ(std::count(gDisplay.backPage, gDisplay.backPage + 320 * 240, 0x1234), 320 * 240);
}

TEST_F(DrawingCommandsTest, SavedScreenAndSpriteImagesReadBack) {
  FillBackPage(0x001F);
  const std::string screenFile = dir_.Path() + "/screen.png";
  // The capture ends at GetCapturedStdout after both saves, so the messages from both writers are
  // kept off the test output.
  testing::internal::CaptureStdout();  // the writers' lookup messages
  SAVESCREENIMAGE(BasicString(screenFile.c_str()));
  DecodedPng png = ReadPngAsRgba(screenFile);
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 320);
  // RGB565 blue 31 is written as 31 << 3 = 248.
  EXPECT_EQ(png.At(319, 239)[2], 248);  // blue

  LoadCoded(9, 5, 3);
  const std::string spriteFile = dir_.Path() + "/sprite.png";
  SAVESPRITEIMAGE(BasicString(spriteFile.c_str()), 9);
  testing::internal::GetCapturedStdout();
  png = ReadPngAsRgba(spriteFile);
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 5);
  EXPECT_EQ(png.At(4, 2)[0], 4 << 3);  // red of coded (4, 2)
}

TEST_F(DrawingCommandsTest, WithoutAScreenNothingIsDrawnOrRead) {
  LoadCoded(1, 4, 4);
  // Only the runtime's pointer is cleared; screen_ still owns the object, so its state can be
  // checked after the commands.
  gRuntime.screen = nullptr;
  STAMPSPRITE(1, 0, 0);
  STAMPSPRITESTRETCHED(1, 0, 0, 8, 8);
  STAMPSPRITESCALED(1, 0, 0, 2, 2);
  STAMPSPRITEROTZOOM(1, 0, 0, 10, 2);
  STAMPFRAME(1, 0, 0, 0);
  CAPTURESPRITE(2, 0, 0, 4, 4);
  PAINTPIXEL(0, 0, 0);
  PAINTLINE(0, 0, 10, 10, 0);
  PAINTRECT(0, 0, 10, 10, 0);
  ALPHALEVEL(0.5);
  KEYCOLOUR(0);
  FONTSELECT(5);
  CLIPVIEW(10, 10, 10, 10);
  FRAMERATECAP(5);
  MAKETARGET(0, 3, 4, 4);
  DRAWTARGET(0);
  CAPTUREBACKGROUND();
  SAVESCREENIMAGE(BasicString((dir_.Path() + "/none.png").c_str()));
  double w = -1, h = -1;
  SPRITEDIMENSIONS(1, w, h);
  // With no screen the outputs are left untouched, so w keeps its -1.
  EXPECT_EQ(w, -1);
  EXPECT_EQ(SPRITESCOLLIDE(1, 0, 0, 1, 0, 0), 0.0);
  EXPECT_EQ(FRAMESCOLLIDE(1, 0, 0, 0, 1, 0, 0, 0), 0.0);
  EXPECT_EQ(PIXELCOLOUR(0, 0), 0.0);
  EXPECT_EQ(DISPLAYFLAG(), 0.0);
  EXPECT_EQ(gRuntime.currentFont, 0);
  EXPECT_EQ(DrawnArea(), kNothing);
  EXPECT_EQ(gDisplay.blendValue, 0);
  // The key stays at the value the screen opened with, since KEYCOLOUR(0) had no effect.
  EXPECT_EQ(screen_->keyColour, 0x8000FFu);
  EXPECT_EQ(screen_->currentTarget, -1);
  EXPECT_EQ(screen_->screenSurfaces[0].pixels, nullptr);
  // access fails because no file was written.
  EXPECT_EQ(access((dir_.Path() + "/none.png").c_str(), F_OK), -1);
}

}  // namespace
