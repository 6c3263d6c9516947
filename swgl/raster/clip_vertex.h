// The vertex the geometry pipeline hands to the rasterizer: after
// projection x and y are 28.4 screen positions (pixel = value >> 4), the
// high 16 bits of z are the depth, w is the clip w, and the varyings hold
// the shader kind's per-vertex values (16.16) from slot 0 on.
#pragma once

#include <cstdint>

struct ClipVertex {
  int32_t x;
  int32_t y;
  int32_t z;
  int32_t w;
  int32_t varyings[6];
};
