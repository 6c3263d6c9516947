/*
 * Checks SpriteSurface, an RGB565 picture in upper memory with an optional key colour and a
 * per-row flag marking rows that hold key pixels. Surfaces are built from an RgbaImage by
 * CreateFromImage, from the back page by Grab and GrabDisplay, or from another surface by Rotate,
 * CopyFrom and Transpose. Blit and StretchBlit then draw them onto gDisplay's back page, clipped
 * to the viewport, while BlitFullScreen ignores it. An image with no transparent pixel gets no key
 * and keyColour 0xFFFF, and the default key is stored as 0xF810. Pixel-exact collision, BMP saving
 * and Free are covered too.
 */
#include "gfx2d/sprite_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "devices/pixel_writers.h"
#include "devices/upper_memory.h"
#include "platform/rgb565.h"
#include "tests/gfx2d/gfx2d_fixture.h"
#include "tests/support/subprocess.h"

namespace {

// Opaque white; its RGB565 form 0xFFFF equals a keyless surface's keyColour, which drawing must
// not mistake for a key.
constexpr Rgba kWhite{255, 255, 255, 255};

class SpriteSurfaceTest : public DisplayFixture {
 protected:
  // A w x h surface of coded pixels; pixels listed in holes are transparent.
  static void MakeCoded(SpriteSurface& surface, int w, int h, std::vector<std::pair<int, int>> holes = {},
                        uint32_t key = kDefaultKeyColour) {
    RgbaImage image;
    // Coded pixels give every position its own colour, so a read pixel can be traced back to its
    // source coordinates.
    MakeImage(image, w, h, CodedWithHoles(std::move(holes)));
    surface.CreateFromImage(image, key);
  }
};

TEST_F(SpriteSurfaceTest, OpaqueImageHasNoKey) {
  SpriteSurface surface;
  MakeCoded(surface, 4, 5);
  EXPECT_EQ(surface.width, 4);
  EXPECT_EQ(surface.height, 5);
  EXPECT_EQ(surface.hasKey, 0);
  // With no transparent pixel the key is off and keyColour is left at 0xFFFF.
  EXPECT_EQ(surface.keyColour, 0xFFFF);
  for (int y = 0; y < 5; ++y) {
    EXPECT_EQ(surface.rowFlags[y], 0);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(surface.pixels[y * 4 + x], CodedRgb565(x, y));
  }
}

TEST_F(SpriteSurfaceTest, TransparentPixelBecomesTheKeyAndFlagsItsRow) {
  SpriteSurface surface;
  MakeCoded(surface, 4, 5, {{2, 3}});
  EXPECT_EQ(surface.hasKey, 1);
  EXPECT_EQ(surface.keyColour, 0xF810);
  EXPECT_EQ(surface.pixels[3 * 4 + 2], 0xF810);
  for (int y = 0; y < 5; ++y) EXPECT_EQ(surface.rowFlags[y], y == 3 ? 1 : 0) << "row " << y;
}

TEST_F(SpriteSurfaceTest, RectanglesAreCutToTheImage) {
  RgbaImage image;
  MakeImage(image, 6, 4, Coded);
  SpriteSurface surface;
  // The rectangle is x0, x1, y0, y1 with inclusive ends, cut to the 6 x 4 image: columns 4..10
  // become 4..5 and rows 2..9 become 2..3.
  const ImageRect pastTheEdges{4, 10, 2, 9};
  surface.CreateFromImage(image, 0, &pastTheEdges);
  ASSERT_EQ(surface.width, 2);
  ASSERT_EQ(surface.height, 2);
  EXPECT_EQ(surface.pixels[0], CodedRgb565(4, 2));
  EXPECT_EQ(surface.pixels[3], CodedRgb565(5, 3));

  // Columns before the image read its first pixel instead of memory
  // outside it.
  const ImageRect beforeTheImage{-2, 0, 0, 0};
  surface.CreateFromImage(image, 0, &beforeTheImage);
  ASSERT_EQ(surface.width, 3);
  EXPECT_EQ(surface.pixels[0], CodedRgb565(0, 0));
  EXPECT_EQ(surface.pixels[2], CodedRgb565(0, 0));
}

TEST_F(SpriteSurfaceTest, EmptyRectangleLeavesTheSurfaceEmpty) {
  RgbaImage image;
  MakeImage(image, 6, 4, Coded);
  struct Case {
    ImageRect rect;
    const char* messages;  // the pixels fail, and with no rows the row flags too
  };
  // A range whose end comes before its start gives a zero-sized allocation, which prints the
  // out-of-memory lines; a reversed row range also fails the row-flag allocation.
  const Case cases[] = {{{3, 2, 0, 0}, "UpperMalloc out of mem!Out of memory\n"},
                        {{3, 0, 0, 0}, "UpperMalloc out of mem!Out of memory\n"},
                        {{0, 0, 2, -5}, "UpperMalloc out of mem!UpperMalloc out of mem!Out of memory\n"}};
  for (const Case& c : cases) {
    SpriteSurface surface;
    testing::internal::CaptureStdout();
    surface.CreateFromImage(image, 0, &c.rect);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.messages);
    EXPECT_EQ(surface.width, 0);
    EXPECT_EQ(surface.pixels, nullptr);
    EXPECT_EQ(surface.rowFlags, nullptr);
  }
}

TEST_F(SpriteSurfaceTest, BlitClipsToTheViewport) {
  SpriteSurface surface;
  MakeCoded(surface, 20, 2);
  struct Case {
    int32_t x;
    int firstSourceColumn;
    int firstPageColumn;
    int count;
  };
  // x -5 skips source columns 0..4 and draws 15 pixels from page column 0; x 317 keeps 3 columns
  // before the right edge; x 320 and -20 leave nothing on the page.
  const Case cases[] = {{-5, 5, 0, 15}, {317, 0, 317, 3}, {4, 0, 4, 20}, {320, 0, 0, 0}, {-20, 0, 0, 0}};
  for (const Case& c : cases) {
    FillBackPage(kPageFill);
    surface.Blit(c.x, 1, 0, 0, 20, 2);
    int drawn = 0;
    for (int x = 0; x < 320; ++x) {
      if (Back(x, 1) == kPageFill) continue;
      ++drawn;
      EXPECT_EQ(Back(x, 1), CodedRgb565(c.firstSourceColumn + x - c.firstPageColumn, 0)) << "x " << c.x;
    }
    EXPECT_EQ(drawn, c.count) << "x " << c.x;
    // Page row 0 must stay untouched because the blit starts at y 1.
    EXPECT_EQ(Back(c.firstPageColumn, 0), kPageFill);
  }
}

TEST_F(SpriteSurfaceTest, BlitTakesTheSourceRectangleInsideTheSurfaceOnly) {
  SpriteSurface surface;
  MakeCoded(surface, 8, 8);
  gDisplay.SetViewportArea(10, 10, 100, 100);
  // The last two arguments are exclusive end corners in the source, not sizes, and the destination
  // is relative to the viewport at (10, 10).
  surface.Blit(0, 0, 2, 3, 5, 5);  // columns 2..4, rows 3..4
  EXPECT_EQ(BackRow(10, 10, 4), (std::vector<uint16_t>{CodedRgb565(2, 3), CodedRgb565(3, 3), CodedRgb565(4, 3),
                                                        kPageFill}));
  EXPECT_EQ(Back(10, 11), CodedRgb565(2, 4));
  EXPECT_EQ(Back(10, 12), kPageFill);

  FillBackPage(kPageFill);
  surface.Blit(0, 0, -2, -1, 100, 100);  // starts before the surface: column 0 lands at x 2
  EXPECT_EQ(Back(11, 10), kPageFill);
  EXPECT_EQ(Back(12, 11), CodedRgb565(0, 0));
  EXPECT_EQ(Back(19, 18), CodedRgb565(7, 7));
  EXPECT_EQ(Back(20, 18), kPageFill);
  gDisplay.SetViewportArea(0, 0, 320, 240);
}

TEST_F(SpriteSurfaceTest, KeyedBlitSkipsKeyPixels) {
  SpriteSurface surface;
  MakeCoded(surface, 3, 2, {{1, 0}});
  // Only the key pixel (1, 0) is skipped; row 1 holds none.
  surface.Blit(0, 0, 0, 0, 3, 2);
  EXPECT_EQ(BackRow(0, 0, 3), (std::vector<uint16_t>{CodedRgb565(0, 0), kPageFill, CodedRgb565(2, 0)}));
  EXPECT_EQ(BackRow(1, 0, 3), (std::vector<uint16_t>{CodedRgb565(0, 1), CodedRgb565(1, 1), CodedRgb565(2, 1)}));
}

TEST_F(SpriteSurfaceTest, BlendedBlitTestsTheKeyOnlyInFlaggedRows) {
  // Row 0 holds a transparent pixel; row 1 holds a pixel that happens to
  // be the key colour, in a row whose flag is clear.
  RgbaImage image;
  MakeImage(image, 2, 2, [](int x, int y) {
    if (x == 0 && y == 0) return kTransparent;
    if (x == 0 && y == 1) return Rgba{255, 0, 128, 255};  // stored as 0xF810
    return kWhite;
  });
  SpriteSurface keyed;
  keyed.CreateFromImage(image, kDefaultKeyColour);
  // Row 1 holds a key-coloured pixel, yet its flag is clear.
  ASSERT_EQ(keyed.rowFlags[1], 0);
  FillBackPage(0);
  // Blend mode 255 adds each source pixel onto the page, matched here by AddRgb565 at full weight.
  gDisplay.SetBlendMode(255);
  const uint16_t white = AddRgb565(0xFFFF, 0, 255);
  keyed.Blit(0, 0, 0, 0, 2, 2);
  // Flagged row 0 skips its key pixel; unflagged row 1 blends its 0xF810 pixel as an ordinary
  // colour.
  EXPECT_EQ(BackRow(0, 0, 2), (std::vector<uint16_t>{0, white}));
  EXPECT_EQ(BackRow(1, 0, 2), (std::vector<uint16_t>{AddRgb565(0xF810, 0, 255), white}));

  SpriteSurface keyless;
  MakeImage(image, 2, 1, [](int, int) { return kWhite; });
  keyless.CreateFromImage(image, kDefaultKeyColour);
  // A keyless surface's keyColour 0xFFFF equals white, so both blits must draw the white pixels
  // rather than skip them.
  ASSERT_EQ(keyless.keyColour, 0xFFFF);
  FillBackPage(0);
  keyless.Blit(0, 0, 0, 0, 2, 1);
  EXPECT_EQ(BackRow(0, 0, 2), (std::vector<uint16_t>{white, white}));
  FillBackPage(0);
  keyless.StretchBlit(0, 0, 2, 1);
  EXPECT_EQ(BackRow(0, 0, 2), (std::vector<uint16_t>{white, white}));
}

TEST_F(SpriteSurfaceTest, StretchRepeatsSourcePixelsBy1616Steps) {
  SpriteSurface small;
  MakeCoded(small, 8, 8);
  // Exclusive destination corners (0, 0) and (16, 16) double the 8 x 8 source, so page (x, y)
  // shows source (x / 2, y / 2).
  small.StretchBlit(0, 0, 16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(Back(x, y), CodedRgb565(x / 2, y / 2)) << x << "," << y;
  }
  EXPECT_EQ(Back(16, 0), kPageFill);

  SpriteSurface ten;
  MakeCoded(ten, 10, 10);
  const int expectedColumns[] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8};  // 0x10000 / 10 is truncated
  // Reversed corners draw the same picture in the same place.
  for (const auto& corners : {std::array<int, 4>{0, 0, 10, 10}, std::array<int, 4>{10, 10, 0, 0}}) {
    FillBackPage(kPageFill);
    ten.StretchBlit(corners[0], corners[1], corners[2], corners[3]);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(Back(x, 5), CodedRgb565(expectedColumns[x], 4)) << x;
    EXPECT_EQ(Back(10, 5), kPageFill);
  }

  FillBackPage(kPageFill);
  ten.StretchBlit(0, 5, 10, 5);  // no height
  ten.StretchBlit(5, 0, 5, 10);  // no width
  ten.StretchBlit(-100, -100, -50, -50);
  EXPECT_EQ(std::count(gDisplay.backPage, gDisplay.backPage + 320 * 240, kPageFill), 320 * 240);
}

TEST_F(SpriteSurfaceTest, StretchClipsAndSkipsKeyPixels) {
  SpriteSurface surface;
  MakeCoded(surface, 4, 4, {{3, 3}});
  surface.StretchBlit(-4, -4, 4, 4);  // 2x, half of it left of and above the viewport
  // Page (0, 0) is destination (4, 4) of the 8-pixel span, hence source (2, 2); the doubled key
  // pixel (3, 3) covers page 2..3.
  EXPECT_EQ(Back(0, 0), CodedRgb565(2, 2));
  EXPECT_EQ(Back(2, 2), kPageFill);  // the key pixel, doubled
  EXPECT_EQ(Back(3, 3), kPageFill);
  EXPECT_EQ(Back(4, 0), kPageFill);
  // A 40 x 20 destination for 4 x 4: page (319, 239) is destination (19, 9), so source (19 * 4 /
  // 40, 9 * 4 / 20) = (1, 1); the rest past the page is clipped.
  surface.StretchBlit(300, 230, 340, 250);
  EXPECT_EQ(Back(319, 239), CodedRgb565(1, 1));
}

TEST_F(SpriteSurfaceTest, FullScreenBlitIsOpaqueAndCutToThePage) {
  SpriteSurface wide;
  MakeCoded(wide, 400, 2, {{0, 0}});
  gDisplay.SetViewportArea(100, 100, 10, 10);  // ignored by the full-screen copy
  // The key pixel at (0, 0) is copied as 0xF810 rather than skipped, and only rows 0 and 1 are
  // written.
  wide.BlitFullScreen();
  EXPECT_EQ(Back(0, 0), 0xF810);
  EXPECT_EQ(Back(319, 1), wide.pixels[400 + 319]);
  EXPECT_EQ(Back(0, 2), kPageFill);
}

TEST_F(SpriteSurfaceTest, RotatedCopyIsSquareWithKeyCorners) {
  SpriteSurface source;
  MakeCoded(source, 25, 13);
  SpriteSurface turned;
  // Pixels of the square target outside the turned picture take the key, so every corner is key
  // and row 0 is flagged.
  source.Rotate(33.0f, turned);
  ASSERT_EQ(turned.width, 35);  // 25 x 142 / 100
  ASSERT_EQ(turned.height, 35);
  EXPECT_EQ(turned.hasKey, 1);
  EXPECT_EQ(turned.keyColour, source.keyColour);
  for (int corner : {0, 34, 35 * 34, 35 * 35 - 1}) EXPECT_EQ(turned.pixels[corner], source.keyColour);
  EXPECT_EQ(turned.rowFlags[0], 1);
}

TEST_F(SpriteSurfaceTest, RotationByWholeTurnsIsTheUnturnedCopy) {
  SpriteSurface source;
  MakeCoded(source, 20, 10);
  SpriteSurface reference;
  source.Rotate(0.0f, reference);
  ASSERT_EQ(reference.width, 28);
  // Centred: source (x, y) at (x + 4, y + 9).
  EXPECT_EQ(reference.pixels[9 * 28 + 4], CodedRgb565(0, 0));
  EXPECT_EQ(reference.pixels[18 * 28 + 23], CodedRgb565(19, 9));
  EXPECT_EQ(reference.pixels[8 * 28 + 4], reference.keyColour);
  // Whole turns of either sign match the 0-degree copy pixel for pixel.
  for (float angle : {360.0f, -360.0f, 720.0f}) {
    SpriteSurface turned;
    source.Rotate(angle, turned);
    ASSERT_EQ(turned.width, 28);
    EXPECT_TRUE(std::equal(turned.pixels, turned.pixels + 28 * 28, reference.pixels)) << angle;
  }
  SpriteSurface quarter;
  source.Rotate(90.0f, quarter);  // exact at multiples of 90 degrees
  // At 90 degrees the source centre (10, 5) lands on the square's centre (14, 14), and source (7,
  // 3) lands at (12, 17).
  EXPECT_EQ(quarter.pixels[(14 + 0) * 28 + (14 - 0)], CodedRgb565(10, 5));
  EXPECT_EQ(quarter.pixels[17 * 28 + 12], CodedRgb565(7, 3));
}

TEST_F(SpriteSurfaceTest, RotationEndsForAnyAngleAndOfAnEmptySurface) {
  SpriteSurface source;
  MakeCoded(source, 4, 4);
  // Huge, infinite and NaN angles must still return, each giving the 5-pixel square of a 4-pixel
  // source (4 x 142 / 100, truncated).
  for (float angle : {1e30f, -1e30f, INFINITY, NAN}) {
    SpriteSurface turned;
    source.Rotate(angle, turned);
    EXPECT_EQ(turned.width, 5) << angle;
  }
  SpriteSurface empty;
  SpriteSurface turned;
  // An empty source gives an empty result with no pixels.
  empty.Rotate(45.0f, turned);
  EXPECT_EQ(turned.width, 0);
  EXPECT_EQ(turned.pixels, nullptr);
}

TEST_F(SpriteSurfaceTest, GrabCopiesTheBackPage) {
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) gDisplay.backPage[(20 + y) * 320 + 30 + x] = CodedRgb565(x, y);
  }
  // One page pixel equal to the stored default key flags row 1 of the grab.
  gDisplay.backPage[21 * 320 + 31] = 0xF810;
  SpriteSurface grabbed;
  // The corners (30, 20) and (34, 24) are an exclusive area, giving 4 x 4.
  grabbed.Grab(30, 20, 34, 24, kDefaultKeyColour);
  ASSERT_EQ(grabbed.width, 4);
  ASSERT_EQ(grabbed.height, 4);
  EXPECT_EQ(grabbed.pixels[0], CodedRgb565(0, 0));
  EXPECT_EQ(grabbed.pixels[15], CodedRgb565(3, 3));
  EXPECT_EQ(grabbed.hasKey, 1);
  EXPECT_EQ(std::vector<uint8_t>(grabbed.rowFlags, grabbed.rowFlags + 4), (std::vector<uint8_t>{0, 1, 0, 0}));

  // Corners in reverse: the area still starts at the first corner.
  grabbed.Grab(34, 24, 30, 20, 0);
  EXPECT_EQ(grabbed.pixels[0], Back(34, 24));
  // A key of 0 turns the key off, leaving keyColour at 0xFFFF.
  EXPECT_EQ(grabbed.hasKey, 0);
  EXPECT_EQ(grabbed.keyColour, 0xFFFF);
}

TEST_F(SpriteSurfaceTest, GrabHalfOutsideFillsTheRestWithKey) {
  // Grab corners are viewport-relative; the parts outside the viewport read as key, so all four
  // rows get flagged.
  gDisplay.SetViewportArea(10, 10, 100, 100);
  SpriteSurface grabbed;
  grabbed.Grab(-2, 98, 2, 102, kDefaultKeyColour);
  ASSERT_EQ(grabbed.width, 4);
  EXPECT_EQ(grabbed.hasKey, 1);
  EXPECT_EQ(std::count(grabbed.rowFlags, grabbed.rowFlags + 4, 1), 4);
  // Column 0 is viewport x -2 and takes the key, while column 2 is viewport (0, 98), still inside.
  EXPECT_EQ(grabbed.pixels[0], 0xF810);
  EXPECT_EQ(grabbed.pixels[2], kPageFill);       // viewport (0, 98)
  EXPECT_EQ(grabbed.pixels[1 * 4 + 3], kPageFill);
  // Row 2 is viewport y 100, past the viewport's height of 100.
  EXPECT_EQ(grabbed.pixels[2 * 4 + 2], 0xF810);  // below the viewport

  // Wholly outside the viewport: the width is still recorded as 10, but no pixels are allocated.
  grabbed.Grab(200, 0, 210, 10, kDefaultKeyColour);  // right of the viewport
  EXPECT_EQ(grabbed.width, 10);
  EXPECT_EQ(grabbed.pixels, nullptr);
  gDisplay.SetViewportArea(0, 0, 320, 240);
}

TEST_F(SpriteSurfaceTest, CollisionIsPixelExact) {
  SpriteSurface keylessA, keylessB;
  MakeCoded(keylessA, 4, 4);
  MakeCoded(keylessB, 4, 4);
  // A ring: solid border, transparent inside.
  std::vector<std::pair<int, int>> inside = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
  SpriteSurface ring, dot;
  MakeCoded(ring, 4, 4, inside);
  MakeCoded(dot, 2, 2, {{1, 0}, {0, 1}, {1, 1}});  // one solid pixel at (0, 0)
  struct Case {
    const SpriteSurface* a;
    int ax, ay;
    const SpriteSurface* b;
    int bx, by;
    uint8_t expected;
  };
  // Edges touching at x 4 count as a hit for 4-wide surfaces at 0 and 4; one pixel further apart
  // they do not.
  const Case cases[] = {
      {&keylessA, 0, 0, &keylessB, 4, 0, 1},  // edges touch
      {&keylessA, 0, 0, &keylessB, 5, 0, 0},
      {&ring, 0, 0, &dot, 1, 1, 0},           // the dot sits in the hole
      {&ring, 0, 0, &dot, 3, 2, 1},           // the dot on the border
      {&ring, 10, 10, &keylessA, 11, 11, 1},  // a keyless surface is solid everywhere
      {&ring, 0, 0, &ring, 0, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpriteSurface::Collide(*c.a, c.ax, c.ay, *c.b, c.bx, c.by), c.expected)
        << c.ax << "," << c.ay << " / " << c.bx << "," << c.by;
  }
}

TEST_F(SpriteSurfaceTest, FrameCollisionPlacesTheFramesAndStaysInsideTheSurfaces) {
  // Two frames of 2 x 2 side by side: the left one solid, the right one
  // transparent.
  SpriteSurface frames;
  MakeCoded(frames, 4, 2, {{2, 0}, {3, 0}, {2, 1}, {3, 1}});
  SpriteSurface keyedDot;
  MakeCoded(keyedDot, 2, 1, {{1, 0}});
  // After each surface's position come its frame's origin and size inside that surface. The left
  // frame meets the dot's solid pixel at (51, 51), while the right frame is all transparent.
  EXPECT_EQ(SpriteSurface::CollideFrames(frames, 50, 50, 0, 0, 2, 2, keyedDot, 51, 51, 0, 0, 1, 1), 1);
  EXPECT_EQ(SpriteSurface::CollideFrames(frames, 50, 50, 2, 0, 2, 2, keyedDot, 51, 51, 0, 0, 1, 1), 0);
  // A frame reaching past the surface reads nothing outside it.
  EXPECT_EQ(SpriteSurface::CollideFrames(frames, 50, 50, 3, 1, 40, 40, keyedDot, 60, 60, 0, 0, 1, 1), 0);
}

TEST_F(SpriteSurfaceTest, SavedBmpReadsBackWithTheSurfacesColours) {
  TemporaryDirectory dir;
  const std::string path = dir.Path() + "/surface.bmp";
  SpriteSurface surface;
  MakeCoded(surface, 3, 2);
  testing::internal::CaptureStdout();
  // Coded colours come back exactly through RGB565 and BMP, with full alpha.
  ASSERT_EQ(surface.SaveBmp(path.c_str()), 1);
  RgbaImage image;
  ASSERT_EQ(image.LoadBmp(path.c_str(), kNoKey), 1);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      const uint8_t* pixel = image.PixelAt(x, y);
      EXPECT_EQ(Rgba({pixel[0], pixel[1], pixel[2], pixel[3]}), Coded(x, y)) << x << "," << y;
    }
  }

  SpriteSurface empty;
  // An empty surface writes nothing and returns 0.
  EXPECT_EQ(empty.SaveBmp(path.c_str()), 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(surface.SaveBmp("/nonexistent-dir/surface.bmp"), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("can't open out file /nonexistent-dir/surface.bmp\n"),
            std::string::npos);
}

TEST_F(SpriteSurfaceTest, TransposeCopyAndPlaceholder) {
  SpriteSurface surface;
  MakeCoded(surface, 3, 2, {{2, 0}});
  // Transpose swaps width and height and rebuilds the row flags: key pixel (2, 0) moves to (0, 2),
  // flagging row 2.
  surface.Transpose();
  ASSERT_EQ(surface.width, 2);
  ASSERT_EQ(surface.height, 3);
  EXPECT_EQ(surface.pixels[1], CodedRgb565(0, 1));
  EXPECT_EQ(surface.pixels[2 * 2 + 0], 0xF810);
  EXPECT_EQ(std::vector<uint8_t>(surface.rowFlags, surface.rowFlags + 3), (std::vector<uint8_t>{0, 0, 1}));

  SpriteSurface copy;
  // CopyFrom gives the copy its own pixel block, checked both by contents and by address.
  copy.CopyFrom(surface);
  EXPECT_EQ(copy.width, 2);
  EXPECT_EQ(copy.hasKey, 1);
  EXPECT_TRUE(std::equal(copy.pixels, copy.pixels + 6, surface.pixels));
  EXPECT_NE(copy.pixels, surface.pixels);

  SpriteSurface placeholder;
  // The placeholder is 14 wide and keyless, a blue field with white marks.
  placeholder.MakePlaceholder();
  ASSERT_EQ(placeholder.width, 14);
  EXPECT_EQ(placeholder.hasKey, 0);
  EXPECT_EQ(placeholder.pixels[0], 0x001F);
  EXPECT_EQ(placeholder.pixels[4 * 14 + 4], 0xFFFF);
  EXPECT_EQ(placeholder.pixels[4 * 14 + 10], 0xFFFF);
  EXPECT_EQ(placeholder.pixels[4 * 14 + 11], 0xFFFF);
}

TEST_F(SpriteSurfaceTest, GrabDisplayTakesTheWholeBackPage) {
  // The bottom-right pixel shows the grab spans the whole page.
  gDisplay.backPage[239 * 320 + 319] = 0x1234;
  SpriteSurface page;
  page.GrabDisplay();
  ASSERT_EQ(page.width, 320);
  ASSERT_EQ(page.height, 240);
  EXPECT_EQ(page.pixels[239 * 320 + 319], 0x1234);
  EXPECT_EQ(page.hasKey, 0);
}

TEST_F(SpriteSurfaceTest, FreeReleasesUpperMemoryAndKeepsTheKey) {
  SpriteSurface surface;
  MakeCoded(surface, 30, 30, {{0, 0}});
  uint16_t* pixels = surface.pixels;
  // Free releases the upper-memory block, whose size then reads 0, and clears hasKey but keeps
  // keyColour.
  surface.Free();
  EXPECT_EQ(surface.keyColour, 0xF810);
  EXPECT_EQ(surface.hasKey, 0);
  EXPECT_EQ(GetUpperSize(pixels), 0);
  surface.Blit(0, 0, 0, 0, 30, 30);  // an empty surface draws nothing
  EXPECT_EQ(Back(0, 0), kPageFill);
}

}  // namespace
