// How the 2D commands turn the dialect's doubles into the arguments of the
// screen object: floats rounded to single precision (saturating at the
// float range, so an out-of-range double never reaches a conversion whose
// result is undefined).
#pragma once

#include <cfloat>
#include <cmath>

inline float ToFloat(double value) {
  if (std::isnan(value)) return static_cast<float>(value);
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}
