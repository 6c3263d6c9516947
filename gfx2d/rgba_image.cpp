/*
 * Size checks, key-colour matching and buffer handling for RgbaImage. Resize reuses a large enough
 * buffer, and LoadFile tries the two decoders in turn.
 */
#include "gfx2d/rgba_image.h"

#include <cstring>
#include <new>

RgbaImage::~RgbaImage() { Release(); }

bool ImageSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

bool IsKeyPixel(uint8_t red, uint8_t green, uint8_t blue, int32_t key) {
  // Packs the pixel as 0xBBGGRR to compare with the key. Red 0x10, green 0x20, blue 0x30 gives
  // 0x302010. kNoKey never matches.
  return key != kNoKey && (static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 |
                           static_cast<uint32_t>(blue) << 16) == static_cast<uint32_t>(key);
}

bool RgbaImage::Resize(int32_t newWidth, int32_t newHeight) {
  if (!ImageSizeAllowed(newWidth, newHeight)) return false;
  // ImageSizeAllowed caps this at 16M pixels times 4 bytes, which is 64M and fits int32.
  const int32_t needed = newWidth * newHeight * 4;
  if (capacity < needed) {
    auto* buffer = new (std::nothrow) uint8_t[static_cast<size_t>(needed)];
    if (buffer == nullptr) return false;
    delete[] pixels;
    pixels = buffer;
    capacity = needed;
  }
  width = newWidth;
  height = newHeight;
  std::memset(pixels, 0, static_cast<size_t>(needed));
  return true;
}

int RgbaImage::LoadFile(const char* name, int32_t key) {
  // LoadPng is tried only when LoadBmp returns 0.
  return LoadBmp(name, key) != 0 || LoadPng(name, key) != 0 ? 1 : 0;
}

void RgbaImage::Release() {
  delete[] pixels;
  pixels = nullptr;
  width = height = capacity = 0;
}
