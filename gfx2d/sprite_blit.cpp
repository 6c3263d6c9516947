// Drawing surfaces onto the back page: the clipped blit, the stretched
// blit and the whole-screen copy.
#include <algorithm>

#include "devices/gp2x_display.h"
#include "devices/upper_memory.h"
#include "gfx2d/sprite_surface.h"

namespace {

// One axis of a blit after clipping: source positions [first, end) land at
// viewport position landing + (source position - first).
struct BlitSpan {
  int64_t first;
  int64_t end;
  int64_t landing;
};

// Source positions start..stop-1 (stop already cut to the surface) drawn
// from viewport position at: clipped to the surface's start and to the
// viewport [0, clip).
bool ClipBlitSpan(int64_t at, int64_t start, int64_t stop, int32_t clip, BlitSpan& span) {
  if (start < 0) {  // columns before the surface's first do not exist
    at -= start;
    start = 0;
  }
  const int64_t shift = at - start;  // source position p lands at shift + p
  if (at < 0) start -= at;
  if (stop + shift > clip) stop = clip - shift;
  if (stop - start <= 0) return false;
  span = BlitSpan{start, stop, shift + start};
  return true;
}

}  // namespace

void SpriteSurface::Blit(int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t ex, int32_t ey) const {
  const Gp2xDisplay& display = gDisplay;
  if (pixels == nullptr || display.backPage == nullptr) return;
  BlitSpan columns{};
  BlitSpan rows{};
  if (!ClipBlitSpan(x, sx, std::min<int64_t>(ex, width), display.clipWidth, columns)) return;
  if (!ClipBlitSpan(y, sy, std::min<int64_t>(ey, height), display.clipHeight, rows)) return;
  const auto pageX = static_cast<int32_t>(columns.landing + display.originX);
  const auto pageY = static_cast<int32_t>(rows.landing + display.originY);
  const auto firstColumn = static_cast<int32_t>(columns.first);
  const auto firstRow = static_cast<int32_t>(rows.first);
  const auto columnCount = static_cast<int32_t>(columns.end - columns.first);
  const auto rowCount = static_cast<int32_t>(rows.end - rows.first);

  if (display.blendValue == 0) {
    const uint32_t physical = UpperToPhysical(pixels);
    if (hasKey != 0) {
      gDisplay.BlitKeyed(physical, firstColumn, firstRow, width * 2, pageX, pageY, columnCount, rowCount, keyColour);
    } else {
      gDisplay.Blit(physical, firstColumn, firstRow, width * 2, pageX, pageY, columnCount, rowCount);
    }
    return;
  }
  for (int32_t row = 0; row < rowCount; ++row) {
    const int32_t sourceRow = firstRow + row;
    const bool testKey = hasKey != 0 && rowFlags[sourceRow] != 0;
    const uint16_t* in = pixels + sourceRow * width + firstColumn;
    uint16_t* out = display.backPage + (pageY + row) * display.width + pageX;
    for (int32_t column = 0; column < columnCount; ++column) {
      if (testKey && in[column] == keyColour) continue;
      display.pixelWriter(out + column, in[column]);
    }
  }
}

void SpriteSurface::StretchBlit(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
  const Gp2xDisplay& display = gDisplay;
  if (pixels == nullptr || display.backPage == nullptr) return;
  const int64_t left = std::min(x0, x1), right = std::max(x0, x1);
  const int64_t top = std::min(y0, y1), bottom = std::max(y0, y1);
  const int64_t wide = right - left;
  const int64_t high = bottom - top;
  if (high == 0) return;
  const int64_t skipX = left < 0 ? -left : 0;
  const int64_t columns = std::min<int64_t>(right, display.clipWidth) - left - skipX;
  const int64_t skipY = top < 0 ? -top : 0;
  const int64_t rowEnd = bottom > display.clipHeight ? display.clipHeight - top : high;
  if (columns <= 0 || rowEnd - skipY <= 0) return;
  // 16.16 reciprocals: two multiplications per pixel, no division.
  const int64_t stepX = 0x10000 / wide;
  const int64_t stepY = 0x10000 / high;
  const bool plain = display.blendValue == 0;
  for (int64_t i = skipY; i < rowEnd; ++i) {
    const int64_t sourceRow = (stepY * (i * height)) >> 16;
    if (sourceRow >= height) continue;
    const int64_t rowStart = (top + i + display.originY) * display.width + left + display.originX;
    for (int64_t j = skipX; j < skipX + columns; ++j) {
      const int64_t sourceColumn = (stepX * (j * width)) >> 16;
      if (sourceColumn >= width) continue;
      const uint16_t p = pixels[sourceRow * width + sourceColumn];
      if (hasKey != 0 && p == keyColour) continue;
      uint16_t* out = display.backPage + rowStart + j;
      if (plain) {
        *out = p;
      } else {
        display.pixelWriter(out, p);
      }
    }
  }
}

void SpriteSurface::BlitFullScreen() const {
  if (pixels == nullptr) return;
  gDisplay.Blit(UpperToPhysical(pixels), 0, 0, width * 2, 0, 0, std::min(width, kPageWidth),
                std::min(height, kPageHeight));
}
