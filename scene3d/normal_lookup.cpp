#include <cmath>

#include "scene3d/normal_table.h"

uint8_t NearestNormalIndex(float x, float y, float z) {
  const float lengthSquared = x * x + y * y + z * z;
  if (static_cast<double>(lengthSquared) > 1e-7) {
    const float length = std::sqrt(lengthSquared);
    if (length != 0.0f) {
      x /= length;
      y /= length;
      z /= length;
    }
  }
  // |n . (n - T)| is 1 - n . T for a unit n: the smallest is the nearest.
  float best = 10000.0f;
  uint8_t index = 0;
  for (int i = 0; i < kNormalCount; ++i) {
    const float* entry = NormalTable[i];
    const float distance = std::fabs(x * (x - entry[0]) + y * (y - entry[1]) + z * (z - entry[2]));
    if (distance <= best) {
      best = distance;
      index = static_cast<uint8_t>(i);
      if (distance == 0.0f) break;
    }
  }
  return index;
}
