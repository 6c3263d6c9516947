// The dialect's colours (0xBBGGRR, red in the low byte) and the RGB565
// pixels of the screen and the sprites.
#pragma once

#include <cstdint>

constexpr uint16_t ToRgb565(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3));
}

constexpr uint16_t DialectToRgb565(uint32_t colour) {
  return ToRgb565(static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour >> 16));
}

// Each channel back at the top of its byte; the low bits are 0.
constexpr uint8_t Red8(uint16_t p) { return static_cast<uint8_t>((p >> 11) << 3); }
constexpr uint8_t Green8(uint16_t p) { return static_cast<uint8_t>(((p >> 5) & 0x3F) << 2); }
constexpr uint8_t Blue8(uint16_t p) { return static_cast<uint8_t>((p & 0x1F) << 3); }

// The pixel as the blue, green and red bytes that the image writers take.
inline void StoreBgr(uint16_t p, uint8_t* out) {
  out[0] = Blue8(p);
  out[1] = Green8(p);
  out[2] = Red8(p);
}

constexpr uint32_t Rgb565ToDialect(uint16_t p) {
  return static_cast<uint32_t>(Red8(p)) | static_cast<uint32_t>(Green8(p)) << 8 | static_cast<uint32_t>(Blue8(p)) << 16;
}

constexpr uint32_t kDefaultKeyColour = 0x8000FF;
constexpr uint16_t kDefaultKeyRgb565 = DialectToRgb565(kDefaultKeyColour);
