// Rows through the pixel stage in groups of 8 pixels, SSE2 lanes, which
// every x86-64 processor has: the depth test and write of the whole group
// first, then the texel addresses and reads for a group with any pixel
// left, the key test, the colours and one masked colour store. A row's
// last group masks the lanes past its end. Clip rectangles narrower than
// 8 pixels, textures with a side beyond 65536 texels and builds without
// SSE2 take the per-pixel stage of pixel_stage.h, which these groups match
// bit for bit.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "swgl/raster/pixel_stage.h"
#include "swgl/raster/row_form.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define SWR_PIXEL_GROUPS 1
#endif

namespace swr {

#if defined(SWR_PIXEL_GROUPS)

// What every group of a row (or of a whole affine triangle) shares: the
// per-pixel and per-group steps, the lane offsets of z, u and v, and the
// texture's constants as lanes.
template <class Kind, bool kDepth>
struct RowSteps {
  using Array = typename PixelValues<Kind, kDepth>::Array;
  static constexpr int32_t kU = PixelValues<Kind, kDepth>::kFirstVarying;

  RowSteps(const PixelTarget& target, const Array& steps) : perPixel(steps) {
    for (size_t k = 0; k < perPixel.size(); ++k) perGroup[k] = WrapMul32(8, perPixel[k]);
    if constexpr (kDepth) {
      const int32_t dz = perPixel[0];
      zRamp = _mm_set_epi32(WrapMul32(3, dz), WrapMul32(2, dz), dz, 0);
      zFour = _mm_set1_epi32(WrapMul32(4, dz));
      zEight = _mm_set1_epi32(perGroup[0]);
    }
    if constexpr (Kind::kTextured) {
      uRamp = LaneRamp(perPixel[kU]);
      vRamp = LaneRamp(perPixel[kU + 1]);
      uEight = _mm_set1_epi16(static_cast<int16_t>(perGroup[kU]));
      vEight = _mm_set1_epi16(static_cast<int16_t>(perGroup[kU + 1]));
      columns = _mm_set1_epi16(static_cast<int16_t>(target.textureWidth - 1));
      rows = _mm_set1_epi16(static_cast<int16_t>(target.textureHeight - 1));
      key = _mm_set1_epi16(static_cast<int16_t>(target.colorKey));
      keyEnabled = _mm_set1_epi16(target.colorKeyEnabled ? -1 : 0);
    }
  }

  // Lane i holds the low 16 bits of i x step.
  static __m128i LaneRamp(int32_t step) {
    return _mm_mullo_epi16(_mm_set1_epi16(static_cast<int16_t>(step)), _mm_set_epi16(7, 6, 5, 4, 3, 2, 1, 0));
  }

  Array perPixel;
  Array perGroup{};  // 8 pixels on
  __m128i zRamp{}, zFour{}, zEight{};
  __m128i uRamp{}, vRamp{}, uEight{}, vEight{};
  __m128i columns{}, rows{}, key{}, keyEnabled{};
};

inline __m128i LoadLanes(const uint16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

inline void StoreLanes(uint16_t* at, __m128i lanes) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), lanes); }

// All ones in the lanes outside first .. end - 1.
inline __m128i LanesOutside(int32_t first, int32_t end) {
  const __m128i lane = _mm_set_epi16(7, 6, 5, 4, 3, 2, 1, 0);
  return _mm_or_si128(_mm_cmpgt_epi16(_mm_set1_epi16(static_cast<int16_t>(first)), lane),
                      _mm_cmpgt_epi16(lane, _mm_set1_epi16(static_cast<int16_t>(end - 1))));
}

// The texels at 16-bit addresses.
inline __m128i GatherTexels(const uint16_t* texels, __m128i index) {
  __m128i lanes = _mm_cvtsi32_si128(texels[_mm_extract_epi16(index, 0)]);
  lanes = _mm_insert_epi16(lanes, texels[_mm_extract_epi16(index, 1)], 1);
  lanes = _mm_insert_epi16(lanes, texels[_mm_extract_epi16(index, 2)], 2);
  lanes = _mm_insert_epi16(lanes, texels[_mm_extract_epi16(index, 3)], 3);
  lanes = _mm_insert_epi16(lanes, texels[_mm_extract_epi16(index, 4)], 4);
  lanes = _mm_insert_epi16(lanes, texels[_mm_extract_epi16(index, 5)], 5);
  lanes = _mm_insert_epi16(lanes, texels[_mm_extract_epi16(index, 6)], 6);
  return _mm_insert_epi16(lanes, texels[_mm_extract_epi16(index, 7)], 7);
}

// The texels of a group whose u and v fractions are `uf` and `vf`: column
// (uf x columns) >> 16 and row from the top rows - ((vf x rows) >> 16) as
// in TexelIndex, the address row x width + column written as
// row x columns + row + column so that every term fits its lanes.
template <class Kind, bool kDepth>
inline __m128i GroupTexels(const PixelTarget& target, const RowSteps<Kind, kDepth>& steps, __m128i uf, __m128i vf) {
  const __m128i column = _mm_mulhi_epu16(uf, steps.columns);
  const __m128i row = _mm_sub_epi16(steps.rows, _mm_mulhi_epu16(vf, steps.rows));
  const __m128i product = _mm_mullo_epi16(row, steps.columns);
  if (target.addressing == TexelAddressing::k16Bit) {
    return GatherTexels(target.texels, _mm_add_epi16(_mm_add_epi16(product, row), column));
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i productHigh = _mm_mulhi_epu16(row, steps.columns);
  const __m128i restLow = _mm_add_epi32(_mm_unpacklo_epi16(row, zero), _mm_unpacklo_epi16(column, zero));
  const __m128i restHigh = _mm_add_epi32(_mm_unpackhi_epi16(row, zero), _mm_unpackhi_epi16(column, zero));
  alignas(16) uint32_t index[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(index), _mm_add_epi32(_mm_unpacklo_epi16(product, productHigh), restLow));
  _mm_store_si128(reinterpret_cast<__m128i*>(index + 4),
                  _mm_add_epi32(_mm_unpackhi_epi16(product, productHigh), restHigh));
  alignas(16) uint16_t texels[8];
  for (int i = 0; i < 8; ++i) texels[i] = target.texels[index[i]];
  return _mm_load_si128(reinterpret_cast<const __m128i*>(texels));
}

// The values of the 8 pixels of a group: z as two 4-lane halves with
// their top bits flipped, the low 16 bits of u and v, and the values of
// the first pixel for the kinds that compute their colour from them.
template <class Kind, bool kDepth>
struct GroupValues {
  using Steps = RowSteps<Kind, kDepth>;

  GroupValues(const typename PixelValues<Kind, kDepth>::Array& values, const Steps& steps) : first(values) {
    if constexpr (kDepth) {
      zLow = _mm_add_epi32(_mm_set1_epi32(WrapAdd32(values[0], INT32_MIN)), steps.zRamp);
      zHigh = _mm_add_epi32(zLow, steps.zFour);
    }
    if constexpr (Kind::kTextured) {
      uf = _mm_add_epi16(_mm_set1_epi16(static_cast<int16_t>(values[Steps::kU])), steps.uRamp);
      vf = _mm_add_epi16(_mm_set1_epi16(static_cast<int16_t>(values[Steps::kU + 1])), steps.vRamp);
    }
  }

  // The next group, 8 pixels on.
  void Advance(const Steps& steps) {
    if constexpr (kDepth) {
      zLow = _mm_add_epi32(zLow, steps.zEight);
      zHigh = _mm_add_epi32(zHigh, steps.zEight);
    }
    if constexpr (Kind::kTextured) {
      uf = _mm_add_epi16(uf, steps.uEight);
      vf = _mm_add_epi16(vf, steps.vEight);
    }
    if constexpr (Kind::kSource == PixelSource::kComputed) StepValues(first, steps.perGroup);
  }

  typename PixelValues<Kind, kDepth>::Array first;
  __m128i zLow{}, zHigh{}, uf{}, vf{};
};

// The 8 pixels from buffer index `index` with the values `group`; the
// lanes set in `outside` keep both buffers as they are.
template <class Kind, bool kDepth>
inline void ShadeGroup(const PixelTarget& target, ptrdiff_t index, const GroupValues<Kind, kDepth>& group,
                       const RowSteps<Kind, kDepth>& steps, __m128i outside) {
  __m128i keepOld = outside;
  if constexpr (kDepth) {
    // Depths and z >> 16 with their top bits flipped, so that the signed
    // 16-bit compare orders them as unsigned values.
    const __m128i signBits = _mm_set1_epi16(INT16_MIN);
    const __m128i incoming = _mm_packs_epi32(_mm_srai_epi32(group.zLow, 16), _mm_srai_epi32(group.zHigh, 16));
    const __m128i stored = _mm_xor_si128(LoadLanes(target.depth + index), signBits);
    keepOld = _mm_or_si128(keepOld, _mm_cmpgt_epi16(incoming, stored));
    // A hidden group reads no texel; the others need no branch.
    if (Kind::kTextured && _mm_movemask_epi8(keepOld) == 0xFFFF) return;
    // The nearer depth wins; the lanes outside keep theirs.
    const __m128i nearer = _mm_min_epi16(stored, incoming);
    const __m128i depth = _mm_or_si128(_mm_and_si128(outside, stored), _mm_andnot_si128(outside, nearer));
    StoreLanes(target.depth + index, _mm_xor_si128(depth, signBits));
  }
  __m128i texels = _mm_setzero_si128();
  if constexpr (Kind::kTextured) {
    texels = GroupTexels<Kind, kDepth>(target, steps, group.uf, group.vf);
    keepOld = _mm_or_si128(keepOld, _mm_and_si128(_mm_cmpeq_epi16(texels, steps.key), steps.keyEnabled));
  }
  constexpr int32_t kFirst = PixelValues<Kind, kDepth>::kFirstVarying;
  __m128i pixels;
  if constexpr (Kind::kSource == PixelSource::kSolid) {
    pixels = _mm_set1_epi16(static_cast<int16_t>(Kind::Shade(group.first.data() + kFirst, 0)));
  } else if constexpr (Kind::kSource == PixelSource::kTexel) {
    pixels = texels;
  } else {
    alignas(16) uint16_t texelLanes[8];
    alignas(16) uint16_t shaded[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(texelLanes), texels);
    auto at = group.first;
    for (int i = 0; i < 8; ++i) {
      shaded[i] = Kind::Shade(at.data() + kFirst, texelLanes[i]);
      StepValues(at, steps.perPixel);
    }
    pixels = _mm_load_si128(reinterpret_cast<const __m128i*>(shaded));
  }
  uint16_t* colour = target.colour + index;
  StoreLanes(colour, _mm_or_si128(_mm_and_si128(keepOld, LoadLanes(colour)), _mm_andnot_si128(keepOld, pixels)));
}

// All ones in lanes `count` .. 7, for 1 <= count <= 8.
inline __m128i LanesFrom(int32_t count) {
  alignas(16) static constexpr int16_t kHalves[16] = {0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1};
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kHalves + 8 - count));
}

// Whether rows inside the clip columns xmin .. xmax - 1 can go in groups:
// the columns hold a whole group, and the texel addresses fit 32 bits.
template <class Kind>
inline bool GroupsFit(const PixelTarget& target, int32_t xmin, int32_t xmax) {
  return int64_t{xmax} - xmin >= 8 && !(Kind::kTextured && target.addressing == TexelAddressing::kWide);
}

// Pixels xStart .. xEnd - 1 of the row from buffer index rowIndex, inside
// the clip columns xmin .. xmax - 1, where GroupsFit. Groups of 8 from
// xStart; the last is moved left to end inside the clip columns when it
// would pass them. Its lanes beyond the row read and keep pixels that lie
// in the clip rectangle, so inside the buffers. Always inline: a call per
// row costs more than a short row itself.
template <class Kind, bool kDepth>
[[gnu::always_inline]] inline void ShadeGroups(const PixelTarget& shared, ptrdiff_t rowIndex, int32_t xStart,
                                               int32_t xEnd, int32_t xmax,
                                               const typename PixelValues<Kind, kDepth>::Array& values,
                                               const RowSteps<Kind, kDepth>& steps) {
  const PixelTarget target = shared;  // a copy no store can reach
  GroupValues<Kind, kDepth> group(values, steps);
  int32_t x = xStart;
  for (; xEnd - x > 8; x += 8) {
    ShadeGroup<Kind, kDepth>(target, rowIndex + x, group, steps, _mm_setzero_si128());
    group.Advance(steps);
  }
  // Only rows ending near the right clip edge move their last group.
  if (__builtin_expect(x <= xmax - 8, 1)) {
    return ShadeGroup<Kind, kDepth>(target, rowIndex + x, group, steps, LanesFrom(xEnd - x));
  }
  const int32_t last = xmax - 8;
  const GroupValues<Kind, kDepth> shifted(AdvanceValues(values, steps.perPixel, last - xStart), steps);
  ShadeGroup<Kind, kDepth>(target, rowIndex + last, shifted, steps, LanesOutside(x - last, xEnd - last));
}

#else

template <class Kind>
inline bool GroupsFit(const PixelTarget&, int32_t, int32_t) {
  return true;
}

template <class Kind, bool kDepth>
struct RowSteps {
  RowSteps(const PixelTarget&, const typename PixelValues<Kind, kDepth>::Array& steps) : perPixel(steps) {}
  typename PixelValues<Kind, kDepth>::Array perPixel;
};

#endif

// Pixels xStart .. xEnd - 1 (xStart < xEnd, all within the clip columns
// xmin .. xmax - 1) of the row from buffer index rowIndex in the form
// kForm, the values growing by steps.perPixel from one pixel to the next.
// The grouped form needs GroupsFit, which its callers check.
template <class Kind, bool kDepth, RowForm kForm>
[[gnu::always_inline]] inline void ShadeRow(const PixelTarget& target, ptrdiff_t rowIndex, int32_t xStart,
                                            int32_t xEnd, [[maybe_unused]] int32_t xmax,
                                            const typename PixelValues<Kind, kDepth>::Array& values,
                                            const RowSteps<Kind, kDepth>& steps) {
#if defined(SWR_PIXEL_GROUPS)
  if constexpr (kForm == RowForm::kGroups) {
    return ShadeGroups<Kind, kDepth>(target, rowIndex, xStart, xEnd, xmax, values, steps);
  }
#endif
  ShadePixelsOneByOne<Kind, kDepth>(target, rowIndex + xStart, xEnd - xStart, values, steps.perPixel);
}

}  // namespace swr
