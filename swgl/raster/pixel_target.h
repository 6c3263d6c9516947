// What a rasterizer member draws into, read from gSwrContext once per
// primitive: the colour and depth buffers with their pitch and the bound
// texture with its colour key.
#pragma once

#include <cstddef>
#include <cstdint>

namespace swr {

struct PixelTarget {
  uint16_t* colour;
  uint16_t* depth;
  ptrdiff_t pitch;
  const uint16_t* texels;
  uint32_t textureWidth;
  uint32_t textureHeight;
  uint16_t colorKey;
  bool colorKeyEnabled;
  bool textured;  // pixels bound and at least one texel wide and high

  ptrdiff_t Index(int32_t x, int32_t y) const { return y * pitch + x; }
};

// The current target; false while the colour or the depth buffer is
// missing, when nothing may be drawn.
bool LoadPixelTarget(PixelTarget& target);

}  // namespace swr
