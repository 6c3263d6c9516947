// The screen-space cross product that decides a triangle's winding.
#pragma once

#include <cstdint>

#include "swgl/fixed_point.h"
#include "swgl/raster/clip_vertex.h"

namespace swr {

// Twice the signed area of the screen triangle p0, p1, p2 in 28.4 units
// squared, (y2 - y0)(x0 - x1) - (y0 - y1)(x2 - x0) wrapping at 32 bits;
// positive for the one winding that the rasterizer draws.
inline int32_t TwiceScreenArea(const ClipVertex& p0, const ClipVertex& p1, const ClipVertex& p2) {
  return WrapSub32(WrapMul32(WrapSub32(p2.y, p0.y), WrapSub32(p0.x, p1.x)),
                   WrapMul32(WrapSub32(p0.y, p1.y), WrapSub32(p2.x, p0.x)));
}

}  // namespace swr
