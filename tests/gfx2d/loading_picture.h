// The picture start-up shows: "Loading..." in the built-in font, centred on
// the cleared 320 x 240 screen.
#pragma once

#include <array>
#include <sstream>
#include <string>

#include "gfx2d/bitmap_font.h"
#include "gfx2d/rgba_image.h"
#include "platform/rgb565.h"
#include "tests/support/png_file.h"

// The screenshot's colour of a font image pixel drawn on the cleared page:
// transparent pixels leave black, the others go through RGB565.
inline std::array<uint8_t, 3> LoadingPixelOnScreen(const uint8_t* fontPixel) {
  if (fontPixel[3] == 0) return {0, 0, 0};
  const uint16_t p = ToRgb565(fontPixel[0], fontPixel[1], fontPixel[2]);
  return {Red8(p), Green8(p), Blue8(p)};
}

// Empty when the screenshot shows exactly the loading screen, else what
// differs first.
inline std::string DifferenceFromLoadingScreen(const DecodedPng& png) {
  if (!png.ok || png.width != 320 || png.height != 240) return "not a 320 x 240 screenshot";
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
        expected = LoadingPixelOnScreen(font.PixelAt((c % 16) * 8 + (x - left) % 8, (c / 16) * 8 + (y - top)));
      }
      const uint8_t* got = png.At(x, y);
      if (std::array<uint8_t, 3>{got[0], got[1], got[2]} != expected) {
        std::ostringstream message;
        message << "pixel " << x << "," << y << " is " << int(got[0]) << " " << int(got[1]) << " " << int(got[2])
                << ", not " << int(expected[0]) << " " << int(expected[1]) << " " << int(expected[2]);
        return message.str();
      }
      if (expected[0] == 248) ++lit;
    }
  }
  return lit > 50 ? "" : "the text is missing";
}
