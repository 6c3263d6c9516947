/*
 * Manages a surface's two upper-memory buffers, its pixels and one flag byte per row, and fills
 * them from RGBA images, copies and transposes. Allocation sizes go through SurfaceBytes, which
 * gives 0 for empty or oversized sides. Free releases both buffers and zeroes the size and hasKey
 * but keeps keyColour, so the fillers set the key around it. The fillers here keep each row flag
 * at 1 only when that row holds a key-colour pixel, with hasKey set when any row does.
 */
#include "gfx2d/sprite_surface.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "devices/upper_memory.h"
#include "gfx2d/rgba_image.h"
#include "platform/rgb565.h"

namespace {

// The image's pixel at (x, y); a position outside the image reads its
// first pixel.
const uint8_t* ImagePixel(const RgbaImage& image, int64_t x, int64_t y) {
  const int64_t offset = (y * image.width + x) * 4;
  const int64_t size = static_cast<int64_t>(image.width) * image.height * 4;
  // Negative coordinates, or an offset past the last pixel, read the first pixel instead, so a
  // rectangle with a negative x0 or y0 stays inside the image buffer.
  if (x < 0 || y < 0 || offset >= size) return image.pixels;
  return image.pixels + offset;
}

}  // namespace

uint32_t SurfaceBytes(int64_t width, int64_t height, int64_t unitBytes) {
  // The sides are checked before multiplying, so the product fits in int64; results beyond 32 bits
  // also give 0.
  if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return 0;
  const int64_t bytes = width * height * unitBytes;
  return bytes > UINT32_MAX ? 0 : static_cast<uint32_t>(bytes);
}

SpriteSurface::~SpriteSurface() { Free(); }

void SpriteSurface::Free() {
  width = height = 0;
  if (pixels != nullptr) UpperFree(pixels);
  if (rowFlags != nullptr) UpperFree(rowFlags);
  pixels = nullptr;
  rowFlags = nullptr;
  hasKey = 0;
}

bool SpriteSurface::AllocateQuietly(int64_t newWidth, int64_t newHeight) {
  // These assignments overwrite the old pointers, so callers free or detach the previous buffers
  // first. A failure of either releases the other through Free.
  pixels = static_cast<uint16_t*>(UpperMalloc(SurfaceBytes(newWidth, newHeight, 2)));
  rowFlags = static_cast<uint8_t*>(UpperMalloc(SurfaceBytes(1, newHeight, 1)));
  if (pixels == nullptr || rowFlags == nullptr) {
    Free();
    return false;
  }
  width = static_cast<int32_t>(newWidth);
  height = static_cast<int32_t>(newHeight);
  return true;
}

bool SpriteSurface::Allocate(int64_t newWidth, int64_t newHeight) {
  if (AllocateQuietly(newWidth, newHeight)) return true;
  std::puts("Out of memory");
  return false;
}

void SpriteSurface::ClearKeyWhenUnused() {
  if (hasKey == 0) keyColour = 0xFFFF;
}

bool SpriteSurface::IsSolidAt(int64_t x, int64_t y) const {
  // Without a key every position counts as solid, even outside the surface; with a key, positions
  // outside are empty.
  if (hasKey == 0) return true;
  if (pixels == nullptr || x < 0 || y < 0 || x >= width || y >= height) return false;
  return pixels[y * width + x] != keyColour;
}

void SpriteSurface::CreateFromImage(const RgbaImage& image, uint32_t key, const ImageRect* rect) {
  // The key is set before Free, which keeps it, so it holds even when the image turns out empty.
  keyColour = DialectToRgb565(key);
  Free();
  if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) return;
  int64_t x0 = 0, x1 = image.width - 1, y0 = 0, y1 = image.height - 1;
  if (rect != nullptr) {
    x0 = rect->x0;
    y0 = rect->y0;
    x1 = rect->x1 >= image.width ? image.width - 1 : rect->x1;
    y1 = rect->y1 >= image.height ? image.height - 1 : rect->y1;
  }
  // The bounds are inclusive: x0 = 2 with x1 = 5 gives a width of 4.
  if (!Allocate(x1 - x0 + 1, y1 - y0 + 1)) return;
  uint16_t* out = pixels;
  for (int64_t y = y0; y <= y1; ++y) {
    uint8_t rowHasKey = 0;
    for (int64_t x = x0; x <= x1; ++x, ++out) {
      const uint8_t* rgba = ImagePixel(image, x, y);
      if (rgba[3] != 0) {
        *out = ToRgb565(rgba[0], rgba[1], rgba[2]);
      } else {
        *out = keyColour;
        rowHasKey = 1;
        hasKey = 1;
      }
    }
    rowFlags[y - y0] = rowHasKey;
  }
  ClearKeyWhenUnused();
}

void SpriteSurface::MakePlaceholder() {
  RgbaImage image;
  if (!image.Resize(14, 14)) return;
  for (int32_t i = 0; i < 14 * 14; ++i) {
    uint8_t* pixel = image.pixels + i * 4;
    pixel[2] = 255;
    pixel[3] = 255;
  }
  // Row 4 sets columns 4, 10 and 11, and row 9 sets columns 9, 5 and 6: a one-pixel diagonal
  // crossed by a two-pixel one, in opaque white.
  for (int32_t i = 4; i <= 9; ++i) {
    for (int32_t x : {i, 14 - i, 15 - i}) std::memset(image.PixelAt(x, i), 255, 4);
  }
  CreateFromImage(image, 0xFFFFFFFF);
}

void SpriteSurface::Transpose() {
  if (pixels == nullptr) return;
  const int32_t oldWidth = width;
  const int32_t oldHeight = height;
  uint16_t* oldPixels = pixels;
  uint8_t* oldFlags = rowFlags;
  // The old buffers are detached before Allocate so they survive it. On failure the surface is
  // left empty and they are released anyway.
  pixels = nullptr;
  rowFlags = nullptr;
  const uint16_t key = keyColour;
  const uint8_t keyed = hasKey;
  if (Allocate(oldHeight, oldWidth)) {
    hasKey = keyed;
    for (int32_t y = 0; y < oldHeight; ++y) {
      // Pixel (x, y) goes to row x, column y: in a 3 x 2 surface, (2, 1) moves to index 2 * 2 + 1
      // = 5.
      for (int32_t x = 0; x < oldWidth; ++x) pixels[x * oldHeight + y] = oldPixels[y * oldWidth + x];
    }
    // The flags follow the new rows.
    for (int32_t row = 0; row < height; ++row) {
      uint8_t flag = 0;
      for (int32_t x = 0; x < width && keyed != 0; ++x) flag |= pixels[row * width + x] == key ? 1 : 0;
      rowFlags[row] = flag;
    }
  }
  UpperFree(oldPixels);
  UpperFree(oldFlags);
}

void SpriteSurface::CopyFrom(const SpriteSurface& other) {
  // A self-copy would free its own source.
  if (&other == this) return;
  Free();
  keyColour = other.keyColour;
  if (other.pixels == nullptr || !Allocate(other.width, other.height)) return;
  std::memcpy(pixels, other.pixels, static_cast<size_t>(width) * height * 2);
  if (other.rowFlags != nullptr) {
    std::memcpy(rowFlags, other.rowFlags, static_cast<size_t>(height));
  } else {
    std::memset(rowFlags, 0, static_cast<size_t>(height));
  }
  hasKey = other.hasKey;
}
