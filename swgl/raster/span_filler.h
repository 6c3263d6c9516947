// The span filler of the perspective path, one template over the shader
// kinds. The left edge carries q = 1/w, z and each varying times q, all
// linear across the screen; the filler turns the varyings back into their
// perspective-correct values (a' x 1/q) at the ends of each 16-pixel
// block and of the shorter last block, and steps them linearly between.
// z stays linear and needs no correction.
#pragma once

#include <algorithm>
#include <array>

#include "swgl/fixed_point.h"
#include "swgl/raster/pixel_groups.h"
#include "swgl/raster/span_edge.h"

namespace swr {

// The interpolants of the perspective path: q (kinds with varyings only),
// z (depth-tested members only), then the varyings times q.
template <class Kind, bool kDepth>
struct PerspectiveValues {
  static constexpr int32_t kQ = 0;
  static constexpr int32_t kZ = Kind::kVaryings > 0 ? 1 : 0;
  static constexpr int32_t kFirstVarying = kZ + (kDepth ? 1 : 0);
  static constexpr int32_t kCount = kFirstVarying + Kind::kVaryings;
  using Array = std::array<int32_t, kCount>;
};

// The pixel values at the start of a run of n pixels and their steps:
// z steps by `zStep`, each varying from its corrected value at the start
// to its corrected value n pixels on, by `VaryingStep`(end - start).
template <class Kind, bool kDepth, class VaryingStep>
void PerspectiveRun(const typename PerspectiveValues<Kind, kDepth>::Array& values, const int32_t* ddx, int32_t n,
                    int32_t zStep, VaryingStep varyingStep, typename PixelValues<Kind, kDepth>::Array& start,
                    typename PixelValues<Kind, kDepth>::Array& step) {
  using Span = PerspectiveValues<Kind, kDepth>;
  using Pixel = PixelValues<Kind, kDepth>;
  if constexpr (kDepth) {
    start[0] = values[Span::kZ];
    step[0] = zStep;
  }
  if constexpr (Kind::kVaryings > 0) {
    const int32_t q = values[Span::kQ];
    const int32_t w0 = FxReciprocal(q);
    const int32_t w1 = FxReciprocal(WrapAdd32(q, WrapMul32(n, ddx[Span::kQ])));
    for (int32_t k = 0; k < Kind::kVaryings; ++k) {
      const int32_t a = values[Span::kFirstVarying + k];
      const int32_t a0 = FxMul(a, w0);
      const int32_t a1 = FxMul(WrapAdd32(a, WrapMul32(n, ddx[Span::kFirstVarying + k])), w1);
      start[Pixel::kFirstVarying + k] = a0;
      step[Pixel::kFirstVarying + k] = varyingStep(WrapSub32(a1, a0));
    }
  }
}

template <class Kind, bool kDepth, RowForm kForm>
void SpanEdge::FillSpanAs(const SpanEdge& right, int32_t xmin, int32_t givenXmax) const {
  PixelTarget target;
  if (!LoadPixelTarget(target, kDepth)) return;
  const int32_t xmax = target.ColumnsEnd(givenXmax);
  if constexpr (Kind::kTextured) {
    if (!target.textured) return FillSpanAs<typename Kind::Untextured, kDepth, kForm>(right, xmin, xmax);
  }
  if (kForm == RowForm::kGroups && !GroupsFit<Kind>(target, xmin, xmax)) {
    return FillSpanAs<Kind, kDepth, RowForm::kOneByOne>(right, xmin, xmax);
  }
  using Span = PerspectiveValues<Kind, kDepth>;
  using Pixel = PixelValues<Kind, kDepth>;
  constexpr int32_t kBlock = 16;
  const int32_t* ddx = gradients->ddx;
  const int32_t xr = std::min(right.x, xmax);
  int32_t column = x;
  typename Span::Array values;
  std::copy_n(this->values, Span::kCount, values.begin());
  if (column < xmin) {
    for (int32_t k = 0; k < Span::kCount; ++k)
      values[k] = WrapAdd32(values[k], WrapMul32(WrapSub32(xmin, column), ddx[k]));
    column = xmin;
  }
  typename Pixel::Array start{};
  typename Pixel::Array step{};
  while (int64_t{xr} - column >= kBlock) {
    const int32_t zStep = kDepth ? WrapMul32(kBlock, ddx[Span::kZ]) / kBlock : 0;
    PerspectiveRun<Kind, kDepth>(values, ddx, kBlock, zStep, [](int32_t change) { return change / kBlock; }, start,
                                 step);
    ShadeRow<Kind, kDepth, kForm>(target, target.Index(0, y), column, column + kBlock, xmax, start,
                                  RowSteps<Kind, kDepth>(target, step));
    for (int32_t k = 0; k < Span::kCount; ++k) values[k] = WrapAdd32(values[k], WrapMul32(kBlock, ddx[k]));
    column += kBlock;
  }
  // The tail is tested before n is scaled to 16.16, so an inverted span
  // never forms a shifted negative count.
  const int32_t n = static_cast<int32_t>(std::max<int64_t>(int64_t{xr} - column, 0));
  if (n == 0) return;
  const int32_t reciprocalN = Span::kCount > 0 ? FxReciprocal(n << 16) : 0;
  const auto scaleByReciprocal = [reciprocalN](int64_t change) { return FxLow32((change * reciprocalN) >> 16); };
  const int32_t zStep = kDepth ? scaleByReciprocal(int64_t{n} * ddx[Span::kZ]) : 0;
  PerspectiveRun<Kind, kDepth>(values, ddx, n, zStep, scaleByReciprocal, start, step);
  ShadeRow<Kind, kDepth, kForm>(target, target.Index(0, y), column, column + n, xmax, start,
                                RowSteps<Kind, kDepth>(target, step));
}

}  // namespace swr
