/*
 * Checks how BitmapFont cuts an RGBA image into glyph cells laid out sixteen to a row, and how
 * Print copies the cells a string picks onto the display's back page. Font images are filled with
 * a per-pixel scramble, so a wrong cell is very unlikely to match, and PageShowsGlyph compares a
 * page area with the RGB565 form of the expected cell. LoadFromImage comes before Print, and a
 * font never loaded draws nothing. The built-in font image is checked pixel by pixel, then printed
 * through the same path.
 */
#include "gfx2d/bitmap_font.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rgb565.h"
#include "tests/gfx2d/gfx2d_fixture.h"

namespace {

// An opaque colour that differs from pixel to pixel of a font image.
Rgba Scrambled(int x, int y) {
  // x and y are each multiplied and the products xor-ed, so neighbouring pixels and neighbouring
  // cells get unrelated values.
  const uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
  // Or-ing 8 into red keeps red at 8 or more, so no scrambled pixel is pure black, the colour the
  // built-in font test shows being left undrawn.
  return Rgba{static_cast<uint8_t>(h >> 8 | 8), static_cast<uint8_t>(h >> 16), static_cast<uint8_t>(h >> 24), 255};
}

// The value Print is expected to leave on the page for scrambled image pixel (x, y).
uint16_t ScrambledRgb565(int x, int y) {
  const Rgba p = Scrambled(x, y);
  return ToRgb565(p[0], p[1], p[2]);
}

class BitmapFontTest : public DisplayFixture {
 protected:
  // Whether the page area at (x, y) holds glyph g of a font cut from a
  // scrambled image with cells of w x h.
  static bool PageShowsGlyph(int x, int y, int g, int w, int h) {
    // Glyph g sits at column g % 16 and row g / 16 of the image; for g = 65 with 8 x 8 cells that
    // is image pixel (8, 32).
    for (int b = 0; b < h; ++b) {
      for (int a = 0; a < w; ++a) {
        if (Back(x + a, y + b) != ScrambledRgb565((g % 16) * w + a, (g / 16) * h + b)) return false;
      }
    }
    return true;
  }
};

TEST_F(BitmapFontTest, CellsFollowTheImageShape) {
  struct Case {
    int32_t width, height;
    int expectedResult;
    int32_t glyphs, cellWidth, cellHeight;
  };
  // The image is always cut into 16 columns; 128 x 128 and 96 x 192 give 16 rows, while 128 x 64
  // and 256 x 64 give 8 rows. The 15 x 64 and 64 x 4 images are refused, and the cell size stays
  // 0.
  const Case cases[] = {{128, 128, 1, 256, 8, 8}, {128, 64, 1, 128, 8, 8}, {256, 64, 1, 128, 16, 8},
                        {96, 192, 1, 256, 6, 12}, {15, 64, 0, 256, 0, 0},  {64, 4, 0, 128, 0, 0}};
  for (const Case& c : cases) {
    RgbaImage image;
    MakeImage(image, c.width, c.height, Scrambled);
    BitmapFont font;
    EXPECT_EQ(font.LoadFromImage(image), c.expectedResult) << c.width << "x" << c.height;
    EXPECT_EQ(font.cellWidth, c.cellWidth);
    EXPECT_EQ(font.cellHeight, c.cellHeight);
    if (c.expectedResult == 1) {
      EXPECT_EQ(font.glyphCount, c.glyphs);
      // The last glyph proves that the glyph array holds every cell: for 128 x 64 it is glyph 127,
      // whose first pixel comes from image (120, 56).
      const SpriteSurface& last = font.glyphs[c.glyphs - 1];
      EXPECT_EQ(last.width, c.cellWidth);
      EXPECT_EQ(last.pixels[0], ScrambledRgb565(15 * c.cellWidth, (c.glyphs / 16 - 1) * c.cellHeight));
    }
  }
}

TEST_F(BitmapFontTest, ImagesTooLargeForSixteenBitSizesAreRefused) {
  RgbaImage image;
  image.width = 40000;  // no pixels: the size alone must refuse it
  image.height = 64;
  BitmapFont font;
  // The width is over the 16-bit range, so the size alone is refused before any pixel is read.
  EXPECT_EQ(font.LoadFromImage(image), 0);
  EXPECT_EQ(font.cellWidth, 0);
  // The width goes back to 0, so the image no longer claims a width that it has no pixels for.
  image.width = 0;
}

TEST_F(BitmapFontTest, PrintPicksGlyphsByteModuloTheCount) {
  RgbaImage wideImage, tallImage;
  MakeImage(wideImage, 128, 64, Scrambled);
  MakeImage(tallImage, 128, 128, Scrambled);
  BitmapFont half, full;
  half.LoadFromImage(wideImage);
  full.LoadFromImage(tallImage);
  struct Case {
    const BitmapFont* font;
    const char* text;
    int glyph;
  };
  // Bytes are taken unsigned and reduced modulo the glyph count: 0xC8 is 200, which gives glyph 72
  // in the 128-glyph font but glyph 200 in the 256-glyph one, while 'A' (65) is below both counts.
  const Case cases[] = {{&half, "A", 65}, {&half, "\xC8", 72}, {&full, "\xC8", 200}, {&full, "A", 65}};
  for (const Case& c : cases) {
    FillBackPage(kPageFill);
    c.font->Print(c.text, 3, 5);
    EXPECT_TRUE(PageShowsGlyph(3, 5, c.glyph, 8, 8)) << "glyph " << c.glyph;
  }
}

TEST_F(BitmapFontTest, PrintAdvancesByTheCellWidthForEveryByte) {
  RgbaImage image;
  // Only column 0 of cell row 2 is blanked, which is glyph 2 * 16 + 0 = 32, the space.
  MakeImage(image, 256, 64,
            [](int x, int y) { return x / 16 == 0 && y / 8 == 2 ? Rgba{0, 0, 0, 0} : Scrambled(x, y); });
  BitmapFont font;
  font.LoadFromImage(image);
  // Glyph 32 (the space) is fully transparent here, so it draws nothing,
  // and still moves the next glyph on by 16.
  font.Print(" AB", 0, 0);
  // The transparent space leaves the page fill in place.
  EXPECT_EQ(Back(0, 0), kPageFill);
  EXPECT_TRUE(PageShowsGlyph(16, 0, 'A', 16, 8));
  EXPECT_TRUE(PageShowsGlyph(32, 0, 'B', 16, 8));
}

TEST_F(BitmapFontTest, AFontNeverLoadedDrawsNothing) {
  BitmapFont font;
  font.Print("Hello", 10, 10);
  // Every page pixel still holds the fill after Print.
  EXPECT_EQ(std::count(gDisplay.backPage, gDisplay.backPage + 320 * 240, kPageFill), 320 * 240);
}

TEST(BuiltinFontTest, LetterAIsWhiteWithADarkOutline) {
  RgbaImage image;
  BuildBuiltinFontImage(image);
  ASSERT_EQ(image.width, 128);
  ASSERT_EQ(image.height, 64);
  const char* const cell[] = {"..ooo...", ".o###o..", ".o#o#o..", ".o###o..",
                              ".o#o#o..", ".o#o#o..", "..o.o...", "........"};
  for (int b = 0; b < 8; ++b) {
    for (int a = 0; a < 8; ++a) {
      // 'A' is 65, which is column 65 % 16 = 1 and row 65 / 16 = 4, so its cell starts at image
      // pixel (8, 32).
      const uint8_t* pixel = image.PixelAt(8 + a, 32 + b);  // 'A' is cell (1, 4)
      const Rgba expected = cell[b][a] == '#'   ? Rgba{255, 255, 255, 255}
                            : cell[b][a] == 'o' ? Rgba{8, 8, 8, 255}
                                                : Rgba{0, 0, 0, 0};
      EXPECT_EQ(Rgba({pixel[0], pixel[1], pixel[2], pixel[3]}), expected) << "cell pixel " << a << "," << b;
    }
  }
  // Characters 0..31 have empty cells.
  for (int y = 0; y < 16; ++y) {
    // Rows 0 to 15 are the first two cell rows, which are characters 0 to 31.
    for (int x = 0; x < 128; ++x) ASSERT_EQ(image.PixelAt(x, y)[3], 0) << x << "," << y;
  }
}

TEST_F(BitmapFontTest, BuiltinFontPrintsThroughTheBlitterWithBlackAsKey) {
  RgbaImage image;
  BuildBuiltinFontImage(image);
  BitmapFont font;
  ASSERT_EQ(font.LoadFromImage(image), 1);
  EXPECT_EQ(font.glyphCount, 128);
  EXPECT_EQ(font.cellWidth, 8);
  // 'A' is printed at the origin, so page (a, b) shows cell pixel (a, b): (0, 0) is '.', (2, 0) is
  // 'o' and (2, 1) is '#'.
  font.Print("A", 0, 0);
  EXPECT_EQ(Back(0, 0), kPageFill);   // transparent: left as it was
  // The outline is (8, 8, 8) rather than black, so it is drawn: red 8 >> 3 = 1 gives 0x0800, green
  // 8 >> 2 = 2 gives 0x0040, blue 1 gives 0x0001, together 0x0841.
  EXPECT_EQ(Back(2, 0), 0x0841);      // outline (8, 8, 8)
  EXPECT_EQ(Back(2, 1), 0xFFFF);
}

}  // namespace
