// The rotated copy of a surface, with the engine's own fast sine: a
// parabola corrected by a second one, in single precision.
#include <algorithm>
#include <cmath>

#include "gfx2d/sprite_surface.h"
#include "platform/number_convert.h"

namespace {

// Reduces the angle the way repeated steps of 360 would: above 360 into
// (0, 360], below 0 into [0, 360). fmodf is exact, so it stays cheap and
// ends for any angle.
float ReduceDegrees(float a) {
  if (a > 360.0f) {
    a = std::fmod(a, 360.0f);
    if (a == 0.0f) a = 360.0f;
  }
  if (a < 0.0f) {
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) a += 360.0f;
  }
  return a;
}

// sin(degrees) in 16.16.
int32_t FastSine(float degrees) {
  float a = ReduceDegrees(degrees);
  if (a > 180.0f) a = 180.0f - a;
  const float r = a / 57.296f;
  float y = r * 1.2732446f + (r * -0.40528795f) * std::fabs(r);
  y = y + (y * std::fabs(y) - y) * 0.225f;
  return ToInt32(static_cast<double>(y * 65536.0f));
}

}  // namespace

void SpriteSurface::Rotate(float angle, SpriteSurface& destination) const {
  if (&destination == this) return;
  const int64_t side = static_cast<int64_t>(std::max(width, height)) * 142 / 100;
  destination.Free();
  if (side == 0 || pixels == nullptr || !destination.AllocateQuietly(side, side)) return;
  destination.keyColour = keyColour;
  const int64_t sine = FastSine(angle);
  const int64_t cosine = FastSine(angle + 90.0f);
  const int64_t half = side >> 1;
  for (int64_t j = 0; j < side; ++j) {
    uint8_t rowHasKey = 0;
    for (int64_t i = 0; i < side; ++i) {
      const int64_t dx = i - half;
      const int64_t dy = j - half;
      const int64_t sourceX = ((dx * cosine) >> 16) - ((dy * sine) >> 16) + width / 2;
      const int64_t sourceY = ((dx * sine) >> 16) + ((dy * cosine) >> 16) + height / 2;
      const bool inside = sourceX >= 0 && sourceX < width && sourceY >= 0 && sourceY < height;
      const uint16_t p = inside ? pixels[sourceY * width + sourceX] : keyColour;
      destination.pixels[j * side + i] = p;
      if (p == keyColour) rowHasKey = 1;
    }
    destination.rowFlags[j] = rowHasKey;
    if (rowHasKey != 0) destination.hasKey = 1;
  }
}
