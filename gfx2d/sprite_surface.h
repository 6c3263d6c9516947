// The bitmap of the 2D core: RGB565 pixels in upper memory, where the
// blitter can copy them by physical address, with a key colour that marks
// transparent pixels and one flag per row telling whether the row holds
// any, so per-pixel drawing tests the key only where it must.
//
// Destination positions are viewport coordinates of the display; drawing
// is clipped to the viewport and never reaches outside a surface.
#pragma once

#include <cstdint>

#include "platform/rgb565.h"

class RgbaImage;

// An inclusive rectangle of an image: columns x0..x1, rows y0..y1.
struct ImageRect {
  int32_t x0, x1, y0, y1;
};

// Largest side of a surface: sizes elsewhere are kept in 16 bits.
constexpr int64_t kMaxSurfaceSide = 32767;

class SpriteSurface {
 public:
  SpriteSurface() = default;
  ~SpriteSurface();
  SpriteSurface(const SpriteSurface&) = delete;
  SpriteSurface& operator=(const SpriteSurface&) = delete;

  // Empties the surface; the key colour stays.
  void Free();
  // Replaces the surface by the image or a part of it; transparent pixels
  // (alpha 0) become the key colour. key is 0xBBGGRR.
  void CreateFromImage(const RgbaImage& image, uint32_t key, const ImageRect* rect = nullptr);
  // Draws source columns sx..ex-1, rows sy..ey-1 with its top-left at
  // (x, y): by the blitter without a blend mode, else pixel by pixel.
  void Blit(int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t ex, int32_t ey) const;
  // Draws the whole surface scaled into the rectangle between two corners.
  void StretchBlit(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;
  // Copies the surface opaquely to the top-left of the back page.
  void BlitFullScreen() const;
  // Makes destination a square copy turned by the angle (degrees).
  void Rotate(float angle, SpriteSurface& destination) const;
  // Replaces the surface by the back-page area from (x0, y0) of size
  // |x0 - x1| x |y0 - y1|; what lies outside the viewport is key colour.
  void Grab(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t key);

  // Pixel-exact overlap of two surfaces placed at the given positions.
  static uint8_t Collide(const SpriteSurface& a, int32_t ax, int32_t ay, const SpriteSurface& b, int32_t bx,
                         int32_t by);
  // The same for two frame rectangles inside the surfaces: frame pixel
  // (afx, afy) of a lies at (ax, ay), likewise for b.
  static uint8_t CollideFrames(const SpriteSurface& a, int32_t ax, int32_t ay, int32_t afx, int32_t afy, int32_t afw,
                               int32_t afh, const SpriteSurface& b, int32_t bx, int32_t by, int32_t bfx, int32_t bfy,
                               int32_t bfw, int32_t bfh);
  // Overlap within the half-open screen area [left, right) x [top, bottom).
  static uint8_t CollidePixels(const SpriteSurface& a, int32_t ax, int32_t ay, const SpriteSurface& b, int32_t bx,
                               int32_t by, int32_t left, int32_t right, int32_t top, int32_t bottom);

  // Reads a BMP or PNG file into the surface; 1 or 0.
  int LoadFromFile(const char* name, uint32_t key, const ImageRect* rect = nullptr);
  // A 14 x 14 blue square with a white cross, for a picture that is missing.
  void MakePlaceholder();
  // Swaps rows and columns.
  void Transpose();
  void CopyFrom(const SpriteSurface& other);
  // The whole back page, without key.
  void GrabDisplay();
  // Writes the surface as a 24-bit BMP; 1 or 0.
  int SaveBmp(const char* name) const;

  // Whether the surface is solid at (x, y): everywhere without a key, else
  // where it has a pixel that is not the key colour.
  bool IsSolidAt(int64_t x, int64_t y) const;

  int32_t width = 0;
  int32_t height = 0;
  uint16_t keyColour = kDefaultKeyRgb565;
  uint8_t hasKey = 0;
  uint16_t* pixels = nullptr;
  uint8_t* rowFlags = nullptr;

 private:
  // Allocates both buffers and sets the size; false (surface emptied) when
  // they cannot be had. The reporting form also prints "Out of memory".
  bool AllocateQuietly(int64_t newWidth, int64_t newHeight);
  bool Allocate(int64_t newWidth, int64_t newHeight);
  void ClearKeyWhenUnused();
};

// The upper-memory request for a buffer of width x height units of the
// given size: 0, which no allocation satisfies, for an empty or oversized
// one.
uint32_t SurfaceBytes(int64_t width, int64_t height, int64_t unitBytes);
