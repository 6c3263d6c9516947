// What a rasterizer member draws into, read from gSwrContext once per
// primitive: the colour and depth buffers with their pitch and the bound
// texture with its colour key.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

struct SwrContext;

namespace swr {

// How wide the texel addresses of the bound texture are: 16 bits when it
// has at most 65536 texels, 32 bits when neither side passes 65536 texels
// (every address product then fits 32 bits), wider otherwise.
enum class TexelAddressing : uint8_t { k16Bit, k32Bit, kWide };

struct PixelTarget {
  uint16_t* colour;
  uint16_t* depth;  // null while the depth buffer is missing and the member does not test depth
  ptrdiff_t pitch;
  const uint16_t* texels;
  uint32_t textureWidth;
  uint32_t textureHeight;
  uint16_t colorKey;
  bool colorKeyEnabled;
  bool textured;  // pixels bound and at least one texel wide and high
  TexelAddressing addressing;

  ptrdiff_t Index(int32_t x, int32_t y) const { return y * pitch + x; }
  // The clip columns' end xmax cut to the pitch: a column at or past the
  // pitch lies in no row of the buffers, whatever clip rectangle or
  // colour-buffer size was given, and grouped rows read and write whole
  // groups up to the clip columns' end.
  int32_t ColumnsEnd(int32_t xmax) const { return static_cast<int32_t>(std::min<ptrdiff_t>(xmax, pitch)); }
};

// Whether the context's texture can be sampled: pixels bound, at least one
// texel wide and high.
bool UsableTexture(const SwrContext& context);
// Whether anything may be drawn: the colour buffer present, and the depth
// buffer too for what tests depth.
bool BuffersPresent(const SwrContext& context, bool depthTested);

// The current target; false when BuffersPresent is not, and nothing may be
// drawn.
bool LoadPixelTarget(PixelTarget& target, bool depthTested);

}  // namespace swr
