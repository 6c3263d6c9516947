// The pixel stage shared by every triangle, span, line and point member,
// in its straightforward per-pixel form: the depth test and write, then
// (only for a pixel that passed) the texel fetch with its colour key, the
// kind's colour rule and the RGB565 store. The row and clip tests are the
// callers'. The grouped rows of pixel_groups.h give the same pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "swgl/fixed_point.h"
#include "swgl/raster/clip_vertex.h"
#include "swgl/raster/pixel_target.h"
#include "swgl/raster/shader_kind_traits.h"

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
inline uint32_t TexelIndex(const PixelTarget& target, int32_t u, int32_t v) {
  const uint32_t columns = target.textureWidth - 1;
  const uint32_t rows = target.textureHeight - 1;
  const uint32_t column = ((static_cast<uint32_t>(u) & 0xFFFF) * columns) >> 16;
  const uint32_t rowFromTop = rows - (((static_cast<uint32_t>(v) & 0xFFFF) * rows) >> 16);
  return rowFromTop * target.textureWidth + column;
}

// The depth a z value writes: its high 16 bits.
inline uint16_t DepthOf(int32_t z) { return static_cast<uint16_t>(static_cast<uint32_t>(z) >> 16); }

// One pixel at buffer index `index` with the values `values` (laid out as
// PixelValues). A pixel behind the stored depth changes neither buffer and
// reads no texel; a keyed texel leaves the colour after the depth write.
template <class Kind, bool kDepth>
inline void ShadePixel(const PixelTarget& target, ptrdiff_t index, const int32_t* values) {
  if constexpr (kDepth) {
    const uint16_t incoming = DepthOf(values[0]);
    if (target.depth[index] < incoming) return;
    target.depth[index] = incoming;
  }
  const int32_t* varyings = values + PixelValues<Kind, kDepth>::kFirstVarying;
  uint32_t texel = 0;
  if constexpr (Kind::kTextured) {
    texel = target.texels[TexelIndex(target, varyings[Kind::kLayout.u], varyings[Kind::kLayout.u + 1])];
    if (target.colorKeyEnabled && texel == target.colorKey) return;
  }
  target.colour[index] = Kind::Shade(varyings, texel);
}

template <size_t kCount>
inline void StepValues(std::array<int32_t, kCount>& values, const std::array<int32_t, kCount>& steps) {
  for (size_t k = 0; k < kCount; ++k) values[k] = WrapAdd32(values[k], steps[k]);
}

// The values `count` steps on.
template <size_t kCount>
inline std::array<int32_t, kCount> AdvanceValues(std::array<int32_t, kCount> values,
                                                 const std::array<int32_t, kCount>& steps, int32_t count) {
  for (size_t k = 0; k < kCount; ++k) values[k] = WrapAdd32(values[k], WrapMul32(count, steps[k]));
  return values;
}

// `count` pixels to the right from buffer index `index`, one at a time,
// the values growing by `steps` from one pixel to the next.
template <class Kind, bool kDepth>
inline void ShadePixelsOneByOne(const PixelTarget& target, ptrdiff_t index, int32_t count,
                                typename PixelValues<Kind, kDepth>::Array values,
                                const typename PixelValues<Kind, kDepth>::Array& steps) {
  for (int32_t i = 0; i < count; ++i) {
    ShadePixel<Kind, kDepth>(target, index + i, values.data());
    StepValues(values, steps);
  }
}

}  // namespace swr
