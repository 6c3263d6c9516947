// Pixel-exact collision of two surfaces placed on the screen.
#include <algorithm>

#include "gfx2d/sprite_surface.h"

namespace {

// Both placed rectangles as positions of the surfaces' top-left corners
// and the sizes that count; 0 when they neither touch nor overlap.
uint8_t CollideRectangles(const SpriteSurface& a, int64_t ax, int64_t ay, int64_t aw, int64_t ah, int64_t aLeft,
                          int64_t aTop, const SpriteSurface& b, int64_t bx, int64_t by, int64_t bw, int64_t bh,
                          int64_t bLeft, int64_t bTop) {
  // The ranges are half-open: a at 10 with width 20 and b at 30 give left = right = 30, which
  // passes this test. CollidePixels then scans no pixel and gives 1 only when neither surface has
  // a key.
  const int64_t left = std::max(ax, bx);
  const int64_t right = std::min(ax + aw, bx + bw);
  if (left > right) return 0;
  const int64_t top = std::max(ay, by);
  const int64_t bottom = std::min(ay + ah, by + bh);
  if (top > bottom) return 0;
  // Sums such as ax + aw, or ax - afx from CollideFrames, can leave the 32-bit range, so they are
  // clamped for CollidePixels' int32 parameters.
  auto clamp32 = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  return SpriteSurface::CollidePixels(a, clamp32(aLeft), clamp32(aTop), b, clamp32(bLeft), clamp32(bTop),
                                      clamp32(left), clamp32(right), clamp32(top), clamp32(bottom));
}

}  // namespace

uint8_t SpriteSurface::Collide(const SpriteSurface& a, int32_t ax, int32_t ay, const SpriteSurface& b, int32_t bx,
                               int32_t by) {
  // For whole surfaces, each rectangle and its surface origin are both the given position.
  return CollideRectangles(a, ax, ay, a.width, a.height, ax, ay, b, bx, by, b.width, b.height, bx, by);
}

uint8_t SpriteSurface::CollideFrames(const SpriteSurface& a, int32_t ax, int32_t ay, int32_t afx, int32_t afy,
                                     int32_t afw, int32_t afh, const SpriteSurface& b, int32_t bx, int32_t by,
                                     int32_t bfx, int32_t bfy, int32_t bfw, int32_t bfh) {
  // The origin puts frame pixel (afx, afy) at (ax, ay): ax = 100 with afx = 32 puts column 0 at
  // 68, so screen x 100 reads column 32.
  return CollideRectangles(a, ax, ay, afw, afh, static_cast<int64_t>(ax) - afx, static_cast<int64_t>(ay) - afy, b, bx,
                           by, bfw, bfh, static_cast<int64_t>(bx) - bfx, static_cast<int64_t>(by) - bfy);
}

uint8_t SpriteSurface::CollidePixels(const SpriteSurface& a, int32_t ax, int32_t ay, const SpriteSurface& b,
                                     int32_t bx, int32_t by, int32_t left, int32_t right, int32_t top,
                                     int32_t bottom) {
  // Without keys every position is solid, so any overlap that reaches here counts.
  if (a.hasKey == 0 && b.hasKey == 0) return 1;
  // Every second pixel first, so that overlapping solid areas are found
  // after a quarter of the work.
  for (int64_t columnPhase = 0; columnPhase < 2; ++columnPhase) {
    for (int64_t rowPhase = 0; rowPhase < 2; ++rowPhase) {
      for (int64_t x = left + columnPhase; x < right; x += 2) {
        for (int64_t y = top + rowPhase; y < bottom; y += 2) {
          // The four phase passes visit each pixel once. Subtracting each origin gives surface
          // positions, and a keyed surface is empty outside itself.
          if (a.IsSolidAt(x - ax, y - ay) && b.IsSolidAt(x - bx, y - by)) return 1;
        }
      }
    }
  }
  return 0;
}
