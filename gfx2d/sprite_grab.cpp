// Making surfaces from the back page.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "devices/gp2x_display.h"
#include "gfx2d/sprite_surface.h"
#include "platform/rgb565.h"

void SpriteSurface::Grab(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t key) {
  const Gp2xDisplay& display = gDisplay;
  Free();
  // The size is the corner distance, but the area always starts at (x0, y0): x0 = 50 with x1 = 10
  // grabs 40 columns from column 50.
  const int64_t areaWidth = std::llabs(static_cast<int64_t>(x0) - x1);
  const int64_t areaHeight = std::llabs(static_cast<int64_t>(y0) - y1);
  const bool outside = x0 + areaWidth < 0 || x0 >= display.clipWidth || y0 + areaHeight < 0 ||
                       y0 >= display.clipHeight || display.backPage == nullptr;
  if (outside) {
    // The surface keeps the area's size and has no pixels.
    width = static_cast<int32_t>(std::min(areaWidth, kMaxSurfaceSide));
    // The area's size is capped at kMaxSurfaceSide so it fits the surface limit.
    height = static_cast<int32_t>(std::min(areaHeight, kMaxSurfaceSide));
    return;
  }
  // Columns and rows outside the viewport are skipped: x0 = -5 with width 20 copies area columns
  // 5..19 into the same surface columns.
  const int64_t firstColumn = x0 < 0 ? -static_cast<int64_t>(x0) : 0;
  const int64_t endColumn = std::min<int64_t>(areaWidth, static_cast<int64_t>(display.clipWidth) - x0);
  const int64_t firstRow = y0 < 0 ? -static_cast<int64_t>(y0) : 0;
  const int64_t endRow = std::min<int64_t>(areaHeight, static_cast<int64_t>(display.clipHeight) - y0);
  const bool partial = firstColumn > 0 || endColumn < areaWidth || firstRow > 0 || endRow < areaHeight;

  // The key is set before allocating because the clipped case fills with it and the copy compares
  // against it.
  keyColour = DialectToRgb565(key);
  if (!Allocate(areaWidth, areaHeight)) return;
  // A clipped grab starts fully transparent, with every row flagged, so the uncovered parts read
  // as key colour.
  if (partial) {
    std::fill(pixels, pixels + static_cast<int64_t>(width) * height, keyColour);
    std::memset(rowFlags, 1, static_cast<size_t>(height));
    hasKey = 1;
  } else {
    std::memset(rowFlags, 0, static_cast<size_t>(height));
  }
  for (int64_t row = firstRow; row < endRow; ++row) {
    // A viewport position becomes a back-page index through the display origin, with the display's
    // full width as the stride.
    const int64_t rowStart = (y0 + display.originY + row) * display.width + x0 + display.originX;
    for (int64_t column = firstColumn; column < endColumn; ++column) {
      const uint16_t p = display.backPage[rowStart + column];
      pixels[row * width + column] = p;
      if (p == keyColour) {
        rowFlags[row] = 1;
        hasKey = 1;
      }
    }
  }
  ClearKeyWhenUnused();
}

void SpriteSurface::GrabDisplay() {
  const Gp2xDisplay& display = gDisplay;
  Free();
  // This copies the whole back page at display size, ignoring viewport and origin. Flags are
  // cleared and hasKey stays 0 from Free, so the copy has no key.
  if (display.backPage == nullptr || !Allocate(display.width, display.height)) return;
  std::memcpy(pixels, display.backPage, static_cast<size_t>(width) * height * 2);
  std::memset(rowFlags, 0, static_cast<size_t>(height));
}
