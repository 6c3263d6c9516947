// A bitmap font: glyph sprites cut from one font image of 16 cells per
// row; text is drawn one glyph surface per byte, advancing by the cell
// width.
#pragma once

#include <cstdint>

#include "gfx2d/sprite_surface.h"

class RgbaImage;

constexpr int32_t kFontGlyphSlots = 256;

class BitmapFont {
 public:
  BitmapFont() = default;

  // Cuts the glyphs out of a font image: cells of W/16 x H/16 (256
  // glyphs) when W <= H, else W/16 x H/8 (128 glyphs). 0 (font left empty)
  // for an image too small to give a cell or too large for 16-bit sizes.
  int LoadFromImage(const RgbaImage& image);
  // Reads a BMP or PNG font image with a key colour; 0 when it cannot be
  // read or cut.
  int LoadFromFile(const char* name, int32_t key);
  // Draws the text with its first glyph's top-left at viewport (x, y).
  void Print(const char* text, int32_t x, int32_t y) const;
  void Free();

  int16_t cellWidth = 0;
  int16_t cellHeight = 0;
  SpriteSurface glyphs[kFontGlyphSlots];
  int32_t glyphCount = 128;
};

// Draws the built-in font (5 x 6 glyphs of characters 32..127, white with
// a dark outline, in 8 x 8 cells) as a 128 x 64 font image.
void BuildBuiltinFontImage(RgbaImage& image);
