/*
 * Cuts a font image into a grid of glyph surfaces and prints text by stamping one glyph per byte.
 */
#include "gfx2d/bitmap_font.h"

#include <cstdint>

#include "gfx2d/rgba_image.h"

namespace {

constexpr int32_t kMaxFontImageSide = INT16_MAX;  // the cell arithmetic is 16-bit

}  // namespace

void BitmapFont::Free() {
  for (int32_t i = 0; i < glyphCount; ++i) glyphs[i].Free();
  cellWidth = 0;
  cellHeight = 0;
}

int BitmapFont::LoadFromImage(const RgbaImage& image) {
  // Freeing first leaves the font empty when a check below fails.
  Free();
  if (image.width > kMaxFontImageSide || image.height > kMaxFontImageSide) return 0;
  const auto imageWidth = static_cast<int16_t>(image.width);
  const auto imageHeight = static_cast<int16_t>(image.height);
  // A square image is the full 16 x 16 grid of 256 glyphs.
  const int32_t cellsDown = imageWidth <= imageHeight ? 16 : 8;
  const int32_t cw = imageWidth / 16;
  // A 128 x 64 image gives 8 x 8 cells and 128 glyphs; a 256 x 256 image gives 16 x 16 cells and
  // 256 glyphs. An image narrower than 16 pixels gives a zero width and fails.
  const int32_t ch = imageHeight / cellsDown;
  if (cw <= 0 || ch <= 0) return 0;
  glyphCount = cellsDown * 16;
  for (int32_t i = 0; i < glyphCount; ++i) {
    const int32_t x0 = (i % 16) * cw;
    const int32_t y0 = (i / 16) * ch;
    const ImageRect cell{x0, x0 + cw - 1, y0, y0 + ch - 1};
    glyphs[i].CreateFromImage(image, 0, &cell);
  }
  cellWidth = static_cast<int16_t>(cw);
  cellHeight = static_cast<int16_t>(ch);
  return 1;
}

int BitmapFont::LoadFromFile(const char* name, int32_t key) {
  Free();
  RgbaImage image;
  if (image.LoadFile(name, key) == 0) return 0;
  return LoadFromImage(image);
}

void BitmapFont::Print(const char* text, int32_t x, int32_t y) const {
  if (text == nullptr) return;
  int64_t position = x;
  // position is 64-bit and the loop stops past INT32_MAX, so the cast back to 32 bits stays in
  // range.
  for (const char* c = text; *c != 0 && position <= INT32_MAX; ++c) {
    // Bytes wrap by glyphCount, so with 128 glyphs byte 200 uses glyph 72.
    const SpriteSurface& glyph = glyphs[static_cast<unsigned char>(*c) % glyphCount];
    glyph.Blit(static_cast<int32_t>(position), y, 0, 0, glyph.width, glyph.height);
    position += cellWidth;
  }
}
