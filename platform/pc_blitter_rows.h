// Whole rows of 16-bit pixels for the stand-in's blitter, at any byte
// alignment: the shortcuts for a solid fill, a plain copy and a copy that
// skips a key colour.
#pragma once

#include <cstdint>
#include <cstring>

// One pixel through memcpy: a row may start at an odd byte address.
inline uint16_t LoadPixel(const uint8_t* at) {
  uint16_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

inline void StorePixel(uint8_t* at, uint16_t value) { std::memcpy(at, &value, sizeof value); }

void FillPixelRow(uint8_t* out, uint32_t width, uint16_t colour);
// Both copies give what a pixel-by-pixel copy from left to right gives
// unless ForwardCopyDiffers.
void CopyPixelRow(uint8_t* out, const uint8_t* in, uint32_t width);
void CopyPixelRowSkippingKey(uint8_t* out, const uint8_t* in, uint32_t width, uint16_t key);
// Whether a left-to-right copy of the row would read pixels it has
// already written, so that it smears them where a whole-row copy would not.
bool ForwardCopyDiffers(const uint8_t* out, const uint8_t* in, uint32_t width);
