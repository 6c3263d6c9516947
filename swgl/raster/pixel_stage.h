// The pixel stage shared by every triangle, span, line and point member:
// the depth test and write (before any texture work), the texel fetch with
// its colour key, the kind's colour rule and the RGB565 store. The row
// and clip tests are the callers'.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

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

// One pixel with the values `values` (laid out as PixelValues) and, for a
// textured kind, its texel. Both buffer entries are always stored, with
// their old value where the pixel is dropped, and the choice is a mask, so
// a row of these has no branches and can be vectorised.
template <class Kind, bool kDepth>
inline void ShadePixelWithTexel(const PixelTarget& target, uint16_t* __restrict colour, uint16_t* __restrict depth,
                                const int32_t* values, uint32_t texel) {
  uint16_t keepOld = 0;
  if constexpr (kDepth) {
    const uint16_t stored = *depth;
    const uint16_t incoming = static_cast<uint16_t>(static_cast<uint32_t>(values[0]) >> 16);
    keepOld = stored < incoming ? 0xFFFF : 0;
    *depth = stored < incoming ? stored : incoming;
  }
  if constexpr (Kind::kTextured) keepOld |= target.colorKeyEnabled && texel == target.colorKey ? 0xFFFF : 0;
  const uint16_t pixel = Kind::Shade(values + PixelValues<Kind, kDepth>::kFirstVarying, texel);
  *colour = static_cast<uint16_t>((*colour & keepOld) | (pixel & ~keepOld));
}

// One pixel of any kind: the texel fetch, then the rest.
template <class Kind, bool kDepth>
inline void ShadePixel(const PixelTarget& target, uint16_t* colour, uint16_t* depth, const int32_t* values) {
  uint32_t texel = 0;
  if constexpr (Kind::kTextured) {
    const int32_t* varyings = values + PixelValues<Kind, kDepth>::kFirstVarying;
    texel = target.texels[TexelIndex(target, varyings[0], varyings[1])];
  }
  ShadePixelWithTexel<Kind, kDepth>(target, colour, depth, values, texel);
}

template <size_t kCount>
inline void StepValues(std::array<int32_t, kCount>& values, const std::array<int32_t, kCount>& steps) {
  // Wrapping 32-bit steps, written out so that they stay 32-bit lanes.
  for (size_t k = 0; k < kCount; ++k) {
    values[k] = static_cast<int32_t>(static_cast<uint32_t>(values[k]) + static_cast<uint32_t>(steps[k]));
  }
}

// The texel indices of `count` pixels whose u and v fractions start at
// (uf, vf) and grow by (du, dv) per pixel. Only the low 16 bits of u and v
// matter and they add on their own, and for a texture of at most 65536 x
// 65536 texels every product of the address fits 32 bits, so this is the
// address of TexelIndex in 16-bit lanes. Index is uint16_t when the whole
// texture has at most 65536 texels, so that every address fits 16 bits.
template <class Index>
inline void SmallTextureIndices(const PixelTarget& target, uint16_t uf, uint16_t vf, uint16_t du, uint16_t dv,
                                int32_t count, Index* indices) {
  const uint16_t columns = static_cast<uint16_t>(target.textureWidth - 1);
  const uint16_t rows = static_cast<uint16_t>(target.textureHeight - 1);
  for (int32_t i = 0; i < count; ++i) {
    const uint16_t column = static_cast<uint16_t>((uint32_t{uf} * columns) >> 16);
    const uint16_t rowFromTop = static_cast<uint16_t>(rows - ((uint32_t{vf} * rows) >> 16));
    // rowFromTop x width + column
    indices[i] = static_cast<Index>(Index{rowFromTop} * columns + rowFromTop + column);
    uf = static_cast<uint16_t>(uf + du);
    vf = static_cast<uint16_t>(vf + dv);
  }
}

// A textured row of `count` pixels in chunks: first every texel address,
// then the texels, then the pixels, so that the first and the last loop
// can be vectorised although the texel reads cannot.
template <class Kind, bool kDepth, class Index>
inline void ShadeTexturedChunks(const PixelTarget& target, uint16_t* __restrict colour, uint16_t* __restrict depth,
                                int32_t count, typename PixelValues<Kind, kDepth>::Array& values,
                                const typename PixelValues<Kind, kDepth>::Array& steps) {
  constexpr int32_t kChunk = 64;
  constexpr int32_t kU = PixelValues<Kind, kDepth>::kFirstVarying;
  Index indices[kChunk];
  uint16_t texels[kChunk];
  for (int32_t done = 0; done < count; done += kChunk) {
    const int32_t n = std::min(count - done, kChunk);
    SmallTextureIndices(target, static_cast<uint16_t>(values[kU]), static_cast<uint16_t>(values[kU + 1]),
                        static_cast<uint16_t>(steps[kU]), static_cast<uint16_t>(steps[kU + 1]), n, indices);
    for (int32_t i = 0; i < n; ++i) texels[i] = target.texels[indices[i]];
    for (int32_t i = 0; i < n; ++i) {
      ShadePixelWithTexel<Kind, kDepth>(target, colour + done + i, depth + done + i, values.data(), texels[i]);
      StepValues(values, steps);
    }
  }
}

// `count` pixels to the right from the given buffer entries, the values
// growing by `steps` from one pixel to the next. A textured kind takes a
// longer row in chunks. The two buffers never overlap.
template <class Kind, bool kDepth>
inline void ShadePixels(const PixelTarget& shared, uint16_t* __restrict colour, uint16_t* __restrict depth,
                        int32_t count, typename PixelValues<Kind, kDepth>::Array values,
                        const typename PixelValues<Kind, kDepth>::Array steps) {
  const PixelTarget target = shared;  // a copy no store can reach
  if constexpr (Kind::kTextured) {
    if (count >= 16 && target.textureWidth <= 0x10000 && target.textureHeight <= 0x10000) {
      if (uint64_t{target.textureWidth} * target.textureHeight <= 0x10000) {
        ShadeTexturedChunks<Kind, kDepth, uint16_t>(target, colour, depth, count, values, steps);
      } else {
        ShadeTexturedChunks<Kind, kDepth, uint32_t>(target, colour, depth, count, values, steps);
      }
      return;
    }
  }
  // The buffers never overlap, so the loop needs no run-time alias check.
#pragma GCC ivdep
  for (int32_t i = 0; i < count; ++i) {
    ShadePixel<Kind, kDepth>(target, colour + i, depth + i, values.data());
    StepValues(values, steps);
  }
}

// The same from buffer index `index`.
template <class Kind, bool kDepth>
inline void ShadeRun(const PixelTarget& target, ptrdiff_t index, int32_t count,
                     const typename PixelValues<Kind, kDepth>::Array& values,
                     const typename PixelValues<Kind, kDepth>::Array& steps) {
  ShadePixels<Kind, kDepth>(target, target.colour + index, target.depth + index, count, values, steps);
}

}  // namespace swr
