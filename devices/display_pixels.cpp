// The display's per-pixel work: the blend mode, the viewport and lines.
#include <algorithm>
#include <cstdlib>

#include "devices/gp2x_display.h"
#include "devices/pixel_writers.h"

void Gp2xDisplay::SetBlendMode(int32_t value) {
  // Only the low 16 bits count, read as signed: 0xFF80 gives -128. The result is then held within
  // -255 to 255.
  int32_t mode = static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFF);
  if (mode <= -256) mode = -255;
  if (mode >= 255) mode = 255;
  blendValue = mode;
  // Zero writes plain pixels, positive values add, and negative values blend.
  pixelWriter = mode == 0 ? WritePixelPlain : mode > 0 ? WritePixelAdd : WritePixelBlend;
}

void Gp2xDisplay::SetViewportArea(int32_t x, int32_t y, int32_t w, int32_t h) {
  originX = std::max(x, 0);
  originY = std::max(y, 0);
  // Keeps origin + clip within the page. An x of 300 on a 320-wide page leaves at most 20 columns,
  // and an origin past the edge leaves 0.
  clipWidth = static_cast<int32_t>(std::clamp<int64_t>(w, 0, std::max(width - originX, 0)));
  clipHeight = static_cast<int32_t>(std::clamp<int64_t>(h, 0, std::max(height - originY, 0)));
}

void Gp2xDisplay::PlotLinePoint(int64_t x, int64_t y, uint16_t colour) {
  // Coordinates are relative to the viewport origin but are checked against the whole page, not
  // the clip size.
  const int64_t pageX = x + originX;
  const int64_t pageY = y + originY;
  if (backPage == nullptr || pageX < 0 || pageX >= width || pageY < 0 || pageY >= height) return;
  pixelWriter(backPage + pageY * width + pageX, colour);
}

void Gp2xDisplay::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
  // Bresenham's line, with 64-bit differences so far-apart 32-bit ends cannot overflow. From (0,0)
  // to (4,2) it plots (0,0), (1,0), (2,1), (3,1) and (4,2): dx + 1 points along the longer axis.
  const int64_t dx = std::llabs(static_cast<int64_t>(x1) - x0);
  const int64_t dy = std::llabs(static_cast<int64_t>(y1) - y0);
  const int64_t sx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0;
  const int64_t sy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
  int64_t x = x0;
  int64_t y = y0;
  if (dx > dy) {
    int64_t e = 2 * dy - dx;
    for (int64_t i = 0; i <= dx; ++i, x += sx) {
      PlotLinePoint(x, y, colour);
      if (e > 0) {
        y += sy;
        e += 2 * dy - 2 * dx;
      } else {
        e += 2 * dy;
      }
    }
  } else {
    int64_t e = 2 * dx - dy;
    for (int64_t i = 0; i <= dy; ++i, y += sy) {
      PlotLinePoint(x, y, colour);
      if (e > 0) {
        x += sx;
        e += 2 * dx - 2 * dy;
      } else {
        e += 2 * dx;
      }
    }
  }
}
