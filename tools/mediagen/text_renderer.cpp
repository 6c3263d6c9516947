/*
 * Owns a FreeType library and font face for its lifetime and measures or draws byte strings with
 * them. Each public call sets the pixel size first, and glyph metrics are 26.6 fixed point, 64
 * units per pixel. DrawCentred builds on Width and CapHeight, and Wrap measures each candidate
 * line with Width.
 */
#include "tools/mediagen/text_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace mediagen {

TextRenderer::TextRenderer(const std::string& fontPath) {
  if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType does not start");
  if (FT_New_Face(library_, fontPath.c_str(), 0, &face_) != 0) {
    // The destructor does not run when the constructor throws, so the library is released here.
    FT_Done_FreeType(library_);
    throw std::runtime_error("cannot load the font " + fontPath);
  }
}

TextRenderer::~TextRenderer() {
  FT_Done_Face(face_);
  FT_Done_FreeType(library_);
}

void TextRenderer::SetSize(int pixelSize) {
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    throw std::runtime_error("the font has no size " + std::to_string(pixelSize));
  }
}

int TextRenderer::Width(const std::string& text, int pixelSize) {
  SetSize(pixelSize);
  long width = 0;
  // Characters that fail to load add nothing; the sum is rounded up, so 130 units give 3 pixels.
  for (unsigned char c : text) {
    if (FT_Load_Char(face_, c, FT_LOAD_DEFAULT) != 0) continue;
    width += face_->glyph->advance.x;
  }
  return static_cast<int>((width + 63) / 64);
}

int TextRenderer::CapHeight(int pixelSize) {
  SetSize(pixelSize);
  if (FT_Load_Char(face_, 'H', FT_LOAD_DEFAULT) != 0) return pixelSize;
  return static_cast<int>((face_->glyph->metrics.horiBearingY + 32) / 64);
}

void TextRenderer::Draw(RgbaCanvas& canvas, const std::string& text, int x, int baseline, int pixelSize,
                        Rgba colour) {
  SetSize(pixelSize);
  // The pen stays in 1/64 pixels so fractional advances do not accumulate rounding; only each
  // glyph's left edge is truncated.
  long penX = static_cast<long>(x) * 64;
  for (unsigned char c : text) {
    if (FT_Load_Char(face_, c, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = face_->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    const int left = static_cast<int>(penX / 64) + glyph->bitmap_left;
    // bitmap_top counts upward from the baseline while canvas rows grow downward.
    const int top = baseline - glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      for (unsigned column = 0; column < bitmap.width; ++column) {
        const unsigned char coverage = bitmap.buffer[row * bitmap.pitch + column];
        if (coverage != 0) {
          canvas.Blend(left + static_cast<int>(column), top + static_cast<int>(row), colour, coverage / 255.0);
        }
      }
    }
    penX += glyph->advance.x;
  }
}

void TextRenderer::DrawCentred(RgbaCanvas& canvas, const std::string& text, double centreX, double centreY,
                               int pixelSize, Rgba colour) {
  const int x = static_cast<int>(std::lround(centreX - Width(text, pixelSize) / 2.0));
  // A centre of 100 with a 20-pixel cap height puts the baseline at 110, so capitals span rows 90
  // to 110.
  const int baseline = static_cast<int>(std::lround(centreY + CapHeight(pixelSize) / 2.0));
  Draw(canvas, text, x, baseline, pixelSize, colour);
}

std::vector<std::string> TextRenderer::Wrap(const std::string& text, int pixelSize, int width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  std::string line;
  while (words >> word) {
    const std::string candidate = line.empty() ? word : line + " " + word;
    // The first word of a line is never measured, so a word wider than width still gets its own
    // line; runs of whitespace collapse to one space and empty text yields no lines.
    if (!line.empty() && Width(candidate, pixelSize) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace mediagen
