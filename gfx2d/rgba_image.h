// A decoded picture: 8-bit red, green, blue and alpha per pixel, rows from
// the top, no padding. The BMP and PNG readers fill it; sprites, fonts and
// textures are made from it.
#pragma once

#include <cstdint>

// Largest picture the readers accept: sides that the 16-bit sizes of
// sprites and fonts can hold, and a buffer of at most 64 MB.
constexpr int64_t kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = 16 * 1024 * 1024;

// A key colour of the readers: -1 for none, else 0xBBGGRR.
constexpr int32_t kNoKey = -1;

class RgbaImage {
 public:
  RgbaImage() = default;
  ~RgbaImage();
  RgbaImage(const RgbaImage&) = delete;
  RgbaImage& operator=(const RgbaImage&) = delete;

  // Makes room for width x height pixels and zeroes them; the buffer is
  // replaced only when it is too small. False (image unchanged) for an
  // empty or too large size or when no memory can be had.
  bool Resize(int32_t newWidth, int32_t newHeight);
  void Release();

  uint8_t* PixelAt(int32_t x, int32_t y) { return pixels + (static_cast<int64_t>(y) * width + x) * 4; }

  // 1 when the file's pixels are loaded; 0 on any failure, the image then
  // emptied.
  int LoadBmp(const char* name, int32_t key);
  // 1 when the file's pixels are loaded; 0 on any failure, the image then
  // as it was.
  int LoadPng(const char* name, int32_t key);
  // What every image loader does: the BMP reader, else the PNG reader. 1
  // when one of them loaded the file; 0, the image then empty.
  int LoadFile(const char* name, int32_t key);

  int32_t width = 0;
  int32_t height = 0;
  uint8_t* pixels = nullptr;
  int32_t capacity = 0;
};

// Whether a picture of this size may be decoded.
bool ImageSizeAllowed(int64_t width, int64_t height);
// Whether the pixel's colour is the key colour.
bool IsKeyPixel(uint8_t red, uint8_t green, uint8_t blue, int32_t key);
