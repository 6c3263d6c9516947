// Renders text from a TrueType font file through FreeType onto a canvas,
// anti-aliased over what is already there.
#pragma once

#include <string>
#include <vector>

#include "tools/mediagen/rgba_canvas.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace mediagen {

class TextRenderer {
 public:
  // Throws std::runtime_error when the font file cannot be loaded.
  explicit TextRenderer(const std::string& fontPath);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Width in pixels of text (ASCII) at the given pixel size.
  int Width(const std::string& text, int pixelSize);
  // Height above the baseline of capital letters at the given size.
  int CapHeight(int pixelSize);
  // Draws text with its baseline starting at (x, baseline).
  void Draw(RgbaCanvas& canvas, const std::string& text, int x, int baseline, int pixelSize, Rgba colour);
  // Draws text centred horizontally on centreX, with capitals centred
  // vertically on centreY.
  void DrawCentred(RgbaCanvas& canvas, const std::string& text, double centreX, double centreY, int pixelSize,
                   Rgba colour);
  // Splits text at spaces into lines no wider than width.
  std::vector<std::string> Wrap(const std::string& text, int pixelSize, int width);

 private:
  void SetSize(int pixelSize);

  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
};

}  // namespace mediagen
