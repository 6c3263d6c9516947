// The pixel stage shared by every triangle, span, line and point member:
// the depth test and write (before any texture work), the texel fetch with
// its colour key, the kind's colour rule and the RGB565 store. The row
// and clip tests are the callers'.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "swgl/fixed_point.h"
#include "swgl/raster/clip_vertex.h"
#include "swgl/raster/pixel_target.h"
#include "swgl/raster/shader_kinds.h"

namespace swr {

// The values a member of kind Kind interpolates along a line or a row:
// z first when it tests depth, then the kind's varyings.
template <class Kind, bool kDepth>
struct PixelValues {
  static constexpr int32_t kFirstVarying = kDepth ? 1 : 0;
  static constexpr int32_t kCount = kFirstVarying + Kind::kVaryings;
  using Array = std::array<int32_t, kCount>;
};

// A vertex's own values in the layout of PixelValues.
template <class Kind, bool kDepth>
inline typename PixelValues<Kind, kDepth>::Array VertexValues(const ClipVertex& vertex) {
  typename PixelValues<Kind, kDepth>::Array values{};
  if constexpr (kDepth) values[0] = vertex.z;
  for (int32_t k = 0; k < Kind::kVaryings; ++k) values[PixelValues<Kind, kDepth>::kFirstVarying + k] = vertex.varyings[k];
  return values;
}

// Only the fractions of u and v address the texture, which repeats every
// 1.0; v counts rows from the last stored one. Scaling by width - 1 and
// height - 1 keeps every address inside a texture of at least 1 x 1.
inline uint32_t FetchTexel(const PixelTarget& target, int32_t u, int32_t v) {
  const uint32_t columns = target.textureWidth - 1;
  const uint32_t rows = target.textureHeight - 1;
  const uint32_t column = ((static_cast<uint32_t>(u) & 0xFFFF) * columns) >> 16;
  const uint32_t rowFromTop = rows - (((static_cast<uint32_t>(v) & 0xFFFF) * rows) >> 16);
  return target.texels[rowFromTop * target.textureWidth + column];
}

// One pixel with the values `values` (laid out as PixelValues). Both
// buffer entries are always stored, with their old value where the pixel
// is dropped, so a row of these has no branches and can be vectorised.
template <class Kind, bool kDepth>
inline void ShadePixel(const PixelTarget& target, uint16_t& colour, uint16_t& depth, const int32_t* values) {
  bool drawn = true;
  if constexpr (kDepth) {
    const uint32_t stored = depth;
    const uint32_t incoming = static_cast<uint32_t>(values[0]) >> 16;
    drawn = stored >= incoming;
    depth = static_cast<uint16_t>(drawn ? incoming : stored);
  }
  const int32_t* varyings = values + PixelValues<Kind, kDepth>::kFirstVarying;
  uint32_t texel = 0;
  if constexpr (Kind::kTextured) {
    texel = FetchTexel(target, varyings[0], varyings[1]);
    drawn = drawn && !(target.colorKeyEnabled && texel == target.colorKey);
  }
  const uint16_t pixel = Kind::Shade(varyings, texel);
  colour = drawn ? pixel : colour;
}

// `count` pixels from buffer index `index` to the right, the values
// growing by `steps` from one pixel to the next.
template <class Kind, bool kDepth>
inline void ShadeRun(const PixelTarget& target, ptrdiff_t index, int32_t count,
                     typename PixelValues<Kind, kDepth>::Array values,
                     const typename PixelValues<Kind, kDepth>::Array& steps) {
  uint16_t* colour = target.colour + index;
  uint16_t* depth = target.depth + index;
  for (int32_t i = 0; i < count; ++i) {
    ShadePixel<Kind, kDepth>(target, colour[i], depth[i], values.data());
    for (size_t k = 0; k < values.size(); ++k) values[k] = WrapAdd32(values[k], steps[k]);
  }
}

}  // namespace swr
