// The built-in font, drawn at run time from 5 x 6 glyph bitmaps: bit
// x + 5y of a word is pixel (x, y) of character 32 + the word's index.

#include "gfx2d/bitmap_font.h"
#include "gfx2d/rgba_image.h"

namespace {

// One word per character from 32 to 127, index i being character 32 + i. IsGlyphPixel shifts by at
// most 4 + 5 x 5 = 29, so any bit above 29 is never read.
constexpr uint32_t kBuiltinFontGlyphs[96] = {
    0x00000000, 0x08021080, 0x00002940, 0x15F57D40, 0x08E619C4, 0x14222140, 0x0ED114E0, 0x00001080,
    0x08210880, 0x04421040, 0x09575480, 0x08471080, 0x04400000, 0x00070000, 0x08000000, 0x04222100,
    0x00E5294E, 0x004210C4, 0x00E1390E, 0x00E4390E, 0x0084394A, 0x00E4384E, 0x00E5384E, 0x0042210E,
    0x00E5394E, 0x00E4394E, 0x00020080, 0x00220080, 0x00820888, 0x000701C0, 0x00222082, 0x0040310E,
    0x00E0B526, 0x00A5394E, 0x00E5194E, 0x00E5094E, 0x00E52946, 0x00E1384E, 0x0021384E, 0x00E5284E,
    0x00A5394A, 0x00E2108E, 0x00E5210C, 0x00A5194A, 0x00E10842, 0x015AD6BF, 0x00A5294E, 0x00E5294E,
    0x0021394E, 0x00F294A7, 0x00A5194E, 0x00E4384E, 0x0042108E, 0x00E5294A, 0x0045294A, 0x01FAD6B5,
    0x00A5114A, 0x0042394A, 0x00E1110E, 0x00610846, 0x01041041, 0x00621086, 0x00000144, 0x00E00000,
    0x00000082, 0x00E53000, 0x00E53842, 0x00E13800, 0x00E53908, 0x08273800, 0x00423888, 0x08873800,
    0x00A51842, 0x00421004, 0x04421004, 0x00A32842, 0x00421084, 0x015ABC00, 0x00A51800, 0x00E53800,
    0x04E51800, 0x10E53000, 0x00253800, 0x00E409C0, 0x00C23884, 0x00C52800, 0x00452800, 0x00EAD400,
    0x00A22800, 0x1C872800, 0x00E121C0, 0x00821888, 0x00421084, 0x00223082, 0x0002A800, 0x3F18C63F,
};

// Each character fills an 8 x 8 cell, 16 cells to a row. 128 characters then need 8 rows: 128 x 64
// pixels. The cells of characters 0..31 (the top two rows) are never drawn.
constexpr int32_t kCell = 8;
constexpr int32_t kImageWidth = 128;
constexpr int32_t kImageHeight = 64;

// Whether cell pixel (a, b) of a glyph word is set: the glyph sits one
// pixel in from the cell's top-left corner.
bool IsGlyphPixel(uint32_t glyph, int32_t a, int32_t b) {
  // Any position outside the 5 x 6 glyph reads as unset, including the neighbours at -1 and 7. The
  // outline test can therefore probe past the edges without its own bounds checks.
  if (a < 1 || a > 5 || b < 1 || b > 6) return false;
  // For example, a = 2, b = 3 reads bit 1 + 5 x 2 = 11.
  return ((glyph >> ((a - 1) + 5 * (b - 1))) & 1) != 0;
}

void SetPixel(RgbaImage& image, int32_t x, int32_t y, uint8_t grey) {
  uint8_t* pixel = image.PixelAt(x, y);
  pixel[0] = pixel[1] = pixel[2] = grey;
  pixel[3] = 255;
}

}  // namespace

void BuildBuiltinFontImage(RgbaImage& image) {
  // When Resize fails nothing is drawn. Pixels never set keep whatever Resize left.
  if (!image.Resize(kImageWidth, kImageHeight)) return;
  for (int32_t index = 0; index < 96; ++index) {
    const uint32_t glyph = kBuiltinFontGlyphs[index];
    const int32_t character = 32 + index;
    // For example, 'A' (65, index 33) gets its cell at left 1 x 8 = 8, top 4 x 8 = 32.
    const int32_t left = (character % 16) * kCell;
    const int32_t top = (character / 16) * kCell;
    for (int32_t b = 0; b < kCell; ++b) {
      // Columns 0..6 are visited and column 7 never is. The glyph sits in columns 1..5 and rows
      // 1..6, so its outline can reach columns 0 and 6 and rows 0 and 7.
      for (int32_t a = 0; a < kCell - 1; ++a) {
        if (IsGlyphPixel(glyph, a, b)) {
          SetPixel(image, left + a, top + b, 255);
        } else if (IsGlyphPixel(glyph, a - 1, b) || IsGlyphPixel(glyph, a + 1, b) || IsGlyphPixel(glyph, a, b - 1) ||
                   IsGlyphPixel(glyph, a, b + 1)) {
          // An unset pixel that touches a set one left, right, above or below becomes the dark
          // grey 8, giving each glyph an outline.
          SetPixel(image, left + a, top + b, 8);
        }
      }
    }
  }
}
