// The triangle template, one member per shader kind and depth mode. Edges
// are exact integer DDAs: a pixel is drawn when its sample point (16x, 16y
// in 28.4) lies inside the triangle, points on a left edge or a flat top
// edge counting as inside and points on a right edge or a flat bottom
// edge as outside, so triangles sharing an edge draw each pixel once.
// Each row goes through the pixel stage inline (the affine path) or
// through the kind's span filler (the perspective path), in groups of
// pixels where they fit (pixel_groups.h), else one pixel at a time, the
// form DrawTriangleOneByOne keeps for every row as the reference.
//
// Twice the area, the edge set-up and the prestep are 32-bit products and
// the gradients 64-bit ones; all wrap through unsigned arithmetic, so
// out-of-range coordinates give wrong pixels inside the clip rectangle but
// never undefined behaviour.
#include <algorithm>
#include <array>

#include "swgl/fixed_point.h"
#include "swgl/raster/pixel_groups.h"
#include "swgl/raster/rasterizer.h"
#include "swgl/raster/screen_area.h"
#include "swgl/raster/shader_kind_members.h"
#include "swgl/raster/span_filler.h"

namespace swr {

namespace {

struct SortedVertices {
  const ClipVertex* top;
  const ClipVertex* middle;
  const ClipVertex* bottom;
  bool middleLeft;  // the middle vertex lies left of the edge top -> bottom
};

// Among equal y the later argument comes first; the middle vertex is on
// the left exactly when (top, middle, bottom) is a rotation of the
// arguments, given their winding.
SortedVertices SortByY(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2) {
  if (p0->y < p1->y) {
    if (p0->y >= p2->y) return {p2, p0, p1, true};
    if (p1->y < p2->y) return {p0, p1, p2, true};
    return {p0, p2, p1, false};
  }
  if (p1->y >= p2->y) return {p2, p1, p0, false};
  if (p0->y < p2->y) return {p1, p0, p2, false};
  return {p1, p2, p0, true};
}

// What a triangle interpolates on the affine path: the pixel values
// themselves (z, then the varyings).
template <class Kind, bool kDepth>
struct AffineValues : PixelValues<Kind, kDepth> {
  static void Load(const ClipVertex& vertex, int32_t* out) {
    const auto values = VertexValues<Kind, kDepth>(vertex);
    std::copy(values.begin(), values.end(), out);
  }
};

// On the perspective path: q = 1/w, z, and each varying times q.
template <class Kind, bool kDepth>
struct DividedValues : PerspectiveValues<Kind, kDepth> {
  using Layout = PerspectiveValues<Kind, kDepth>;
  static void Load(const ClipVertex& vertex, int32_t* out) {
    if constexpr (kDepth) out[Layout::kZ] = vertex.z;
    if constexpr (Kind::kVaryings > 0) {
      const int32_t q = FxReciprocal(vertex.w);
      out[Layout::kQ] = q;
      for (int32_t k = 0; k < Kind::kVaryings; ++k) out[Layout::kFirstVarying + k] = FxMul(vertex.varyings[k], q);
    }
  }
};

// Bits 28 and up of a 64-bit plane numerator times -R, R being about
// 2^32 / twice the area: the interpolant's change per pixel.
int32_t PlaneGradient(int64_t numerator, int32_t reciprocalArea) {
  const uint64_t product = static_cast<uint64_t>(numerator) * static_cast<uint64_t>(-int64_t{reciprocalArea});
  return FxLow32(static_cast<int64_t>(product) >> 28);
}

template <class Values>
void ComputeGradients(const ClipVertex& p0, const ClipVertex& p1, const ClipVertex& p2, int32_t reciprocalArea,
                      PlaneGradients& gradients) {
  int32_t a0[Values::kCount];
  int32_t a1[Values::kCount];
  int32_t a2[Values::kCount];
  Values::Load(p0, a0);
  Values::Load(p1, a1);
  Values::Load(p2, a2);
  const int64_t y01 = WrapSub32(p0.y, p1.y);
  const int64_t y20 = WrapSub32(p2.y, p0.y);
  const int64_t x01 = WrapSub32(p0.x, p1.x);
  const int64_t x20 = WrapSub32(p2.x, p0.x);
  for (int32_t k = 0; k < Values::kCount; ++k) {
    const int64_t d20 = WrapSub32(a2[k], a0[k]);
    const int64_t d01 = WrapSub32(a0[k], a1[k]);
    gradients.ddx[k] = PlaneGradient(y01 * d20 - d01 * y20, reciprocalArea);
    gradients.ddy[k] = PlaneGradient(d01 * x20 - d20 * x01, reciprocalArea);
  }
}

// The rasterizer's clip rectangle (max exclusive), its columns cut to the
// pitch, and interlace pattern.
struct ClipBounds {
  int32_t xMin, yMin, xMax, yMax;
  int32_t interlaceOffset, interlaceMask;

  // Whether row y passes the interlace test.
  bool RowDrawn(int32_t y) const { return InterlacedRowDrawn(y, interlaceOffset, interlaceMask); }
};

// Floor division with a remainder in [0, b), as DivMod gives it, inline
// for the positive denominators of edges that cover a row.
void EdgeDivMod(int32_t a, int32_t b, int32_t* quotient, int32_t* remainder) {
  if (b <= 0) {
    DivMod(a, b, quotient, remainder);
    return;
  }
  const int32_t q = a / b;
  const int32_t r = a % b;
  *quotient = r < 0 ? q - 1 : q;
  *remainder = r < 0 ? r + b : r;
}

// The edge from upper vertex a to lower vertex b, at the first row whose
// sample points lie at or below a. A left edge (kValues) also gets the
// interpolants at its first pixel and their per-row steps; a right edge
// walks x alone. An edge that covers no row is left unset.
template <class Values, bool kValues>
void SetUpEdge(SpanEdge& edge, const ClipVertex& a, const ClipVertex& b, const PlaneGradients& gradients) {
  const int32_t firstRow = WrapAdd32(a.y, 15) >> 4;
  edge.y = firstRow;
  edge.rowsLeft = std::max(WrapSub32(WrapAdd32(b.y, 15) >> 4, firstRow), 0);
  edge.gradients = &gradients;
  if (edge.rowsLeft == 0) return;
  const int32_t dx = WrapSub32(b.x, a.x);
  const int32_t dy = WrapSub32(b.y, a.y);
  edge.denominator = WrapMul32(16, dy);
  const int32_t prestepY = WrapSub32(WrapMul32(16, firstRow), a.y);
  const int32_t numerator =
      WrapAdd32(WrapAdd32(WrapMul32(dx, prestepY), WrapMul32(a.x, dy)), WrapSub32(edge.denominator, 1));
  EdgeDivMod(numerator, edge.denominator, &edge.x, &edge.error);
  EdgeDivMod(WrapMul32(16, dx), edge.denominator, &edge.xStep, &edge.errStep);
  if constexpr (kValues && Values::kCount > 0) {
    const int32_t prestepX = WrapSub32(WrapMul32(16, edge.x), a.x);
    int32_t start[Values::kCount];
    Values::Load(a, start);
    for (int32_t k = 0; k < Values::kCount; ++k) {
      edge.values[k] = WrapAdd32(WrapAdd32(start[k], WrapMul32(gradients.ddx[k], prestepX) >> 4),
                                 WrapMul32(gradients.ddy[k], prestepY) >> 4);
      edge.steps[k] = WrapAdd32(WrapMul32(gradients.ddx[k], edge.xStep), gradients.ddy[k]);
    }
  }
}

// An edge's walk kept in locals, which no pixel store can reach: x with
// its error term and, on a left edge, the kCount interpolants at (x, y)
// with their per-row steps.
template <int32_t kCount>
struct EdgeWalk {
  explicit EdgeWalk(const SpanEdge& edge)
      : x(edge.x), xStep(edge.xStep), errStep(edge.errStep), denominator(edge.denominator), error(edge.error) {
    std::copy_n(edge.values, kCount, values.begin());
    std::copy_n(edge.steps, kCount, steps.begin());
  }

  // One row down; the carry of the error adds one column and, to the
  // values, their ddx.
  void Step(const std::array<int32_t, kCount>& ddx) {
    error = WrapAdd32(error, errStep);
    const bool carry = error >= denominator;
    x = WrapAdd32(WrapAdd32(x, xStep), carry ? 1 : 0);
    error = WrapSub32(error, carry ? denominator : 0);
    for (int32_t k = 0; k < kCount; ++k) values[k] = WrapAdd32(WrapAdd32(values[k], steps[k]), carry ? ddx[k] : 0);
  }

  // The walk so far back into the edge, now at row y.
  void StoreTo(SpanEdge& edge, int32_t y) const {
    edge.x = x;
    edge.error = error;
    edge.rowsLeft -= WrapSub32(y, edge.y);
    edge.y = y;
    std::copy_n(values.begin(), kCount, edge.values);
  }

  int32_t x, xStep, errStep, denominator, error;
  std::array<int32_t, kCount> values;
  std::array<int32_t, kCount> steps;
};

// The affine path's row y: pixels max(left x, xmin) .. min(right x, xmax)
// - 1 from the left edge's values, stepped to xmin when the edge lies left
// of it.
template <class Kind, bool kDepth, RowForm kForm>
void FillAffineRow(const ClipBounds& clip, const PixelTarget& target, int32_t y, int32_t leftX, int32_t rightX,
                   const typename PixelValues<Kind, kDepth>::Array& leftValues, const RowSteps<Kind, kDepth>& steps) {
  const int32_t xEnd = std::min(rightX, clip.xMax);
  const int32_t xStart = std::max(leftX, clip.xMin);
  if (xStart >= xEnd) return;
  const auto values =
      leftX < xStart ? AdvanceValues(leftValues, steps.perPixel, WrapSub32(xStart, leftX)) : leftValues;
  ShadeRow<Kind, kDepth, kForm>(target, target.Index(0, y), xStart, xEnd, clip.xMax, values, steps);
}

// The x of the edges `left` and `right` in the next `rows` rows into
// columns[i][0] and columns[i][1], both walks stepped past them. With
// SSE2 both edges step together in two lanes: the carry of each error
// term (error >= denominator) is a lane mask, so no branch follows the
// edges' slopes. Kept out of line and taken two rows a step, the walk
// stays in its registers rather than being copied about each row.
[[gnu::noinline]] void WalkEdgeColumns(EdgeWalk<0>& left, EdgeWalk<0>& right, int32_t rows, int32_t (*columns)[2]) {
#if defined(SWR_PIXEL_GROUPS)
  __m128i x = _mm_set_epi32(0, 0, right.x, left.x);
  __m128i error = _mm_set_epi32(0, 0, right.error, left.error);
  const __m128i xStepAndCarry = _mm_set_epi32(0, 0, WrapAdd32(right.xStep, 1), WrapAdd32(left.xStep, 1));
  const __m128i errStep = _mm_set_epi32(0, 0, right.errStep, left.errStep);
  const __m128i denominator = _mm_set_epi32(0, 0, right.denominator, left.denominator);
  const auto step = [&](int32_t i) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(columns[i]), x);
    error = _mm_add_epi32(error, errStep);
    // All ones where error < denominator, where no carry adds a column.
    const __m128i noCarry = _mm_cmpgt_epi32(denominator, error);
    x = _mm_add_epi32(_mm_add_epi32(x, xStepAndCarry), noCarry);
    error = _mm_sub_epi32(error, _mm_andnot_si128(noCarry, denominator));
  };
  int32_t i = 0;
  for (; i + 1 < rows; i += 2) {
    step(i);
    step(i + 1);
  }
  if (i < rows) step(i);
  left.x = _mm_cvtsi128_si32(x);
  right.x = _mm_cvtsi128_si32(_mm_srli_si128(x, 4));
  left.error = _mm_cvtsi128_si32(error);
  right.error = _mm_cvtsi128_si32(_mm_srli_si128(error, 4));
#else
  for (int32_t i = 0; i < rows; ++i) {
    columns[i][0] = left.x;
    columns[i][1] = right.x;
    left.Step({});
    right.Step({});
  }
#endif
}

// The affine path's rows from the edges' row to yEnd - 1 (yEnd within the
// clip rows) between the edges `leftEdge` and `rightEdge`, whose x alone
// is stepped: the values are a plane, so their values at column 0 step by
// ddy from row to row and a pixel's values are those plus its column times
// ddx, as stepping them along the left edge gives (all wrapping at 32
// bits). The columns of a block of rows are walked first, then the rows
// are drawn, so no loop holds more than its own values; walk and values
// are locals, which no pixel store can reach. With kInside
// (RowsInsideClipColumns) every row is drawn uncut. Both edges end at row
// yEnd, the left one with its values there.
template <class Kind, bool kDepth, RowForm kForm, int32_t kCount, bool kInside>
void FillAffineRows(const ClipBounds clip, const PixelTarget target, const RowSteps<Kind, kDepth>& steps,
                    const std::array<int32_t, kCount> ddx, const std::array<int32_t, kCount> ddy,
                    SpanEdge& leftEdge, SpanEdge& rightEdge, int32_t yEnd) {
  EdgeWalk<0> left(leftEdge);
  EdgeWalk<0> right(rightEdge);
  std::array<int32_t, kCount> columnZeroValues;
  for (int32_t k = 0; k < kCount; ++k) {
    columnZeroValues[k] = WrapSub32(leftEdge.values[k], WrapMul32(leftEdge.x, ddx[k]));
  }
  int32_t y = leftEdge.y;
  for (; y < yEnd && y < clip.yMin; ++y) {
    StepValues(columnZeroValues, ddy);
    left.Step({});
    right.Step({});
  }
  constexpr int32_t kBlockRows = 32;
  int32_t columns[kBlockRows][2];
  ptrdiff_t rowIndex = target.Index(0, y);
  while (y < yEnd) {
    const int32_t blockRows = std::min(yEnd - y, kBlockRows);
    WalkEdgeColumns(left, right, blockRows, columns);
    for (int32_t i = 0; i < blockRows; ++i, ++y, rowIndex += target.pitch) {
      const int32_t xStart = kInside ? columns[i][0] : std::max(columns[i][0], clip.xMin);
      const int32_t xEnd = kInside ? columns[i][1] : std::min(columns[i][1], clip.xMax);
      if (xStart < xEnd && (kInside || clip.RowDrawn(y))) {
        std::array<int32_t, kCount> values;
        for (int32_t k = 0; k < kCount; ++k) values[k] = WrapAdd32(columnZeroValues[k], WrapMul32(xStart, ddx[k]));
        ShadeRow<Kind, kDepth, kForm>(target, rowIndex, xStart, xEnd, clip.xMax, values, steps);
      }
      StepValues(columnZeroValues, ddy);
    }
  }
  for (int32_t k = 0; k < kCount; ++k) {
    leftEdge.values[k] = WrapAdd32(columnZeroValues[k], WrapMul32(left.x, ddx[k]));
  }
  left.StoreTo(leftEdge, y);
  right.StoreTo(rightEdge, y);
}

// The affine path's textured rows from the edges' row to yEnd - 1 (yEnd
// within the clip rows), whose values are stepped along the left edge:
// each row adds the edge's per-row steps and, when the edge's x took a
// carry column, ddx. Textured rows measured faster so than from the plane.
// With kInside (RowsInsideClipColumns) every row is drawn uncut. Out of
// line, each form keeps its row loop and rows in registers of its own.
// Both edges end at row yEnd.
template <class Kind, bool kDepth, RowForm kForm, int32_t kCount, bool kInside>
[[gnu::noinline]] void FillEdgeSteppedRows(const ClipBounds clip, const PixelTarget target,
                                           const RowSteps<Kind, kDepth>& steps, const std::array<int32_t, kCount> ddx,
                                           SpanEdge& leftEdge, SpanEdge& rightEdge, int32_t yEnd) {
  EdgeWalk<kCount> left(leftEdge);
  EdgeWalk<0> right(rightEdge);
  int32_t y = leftEdge.y;
  for (; y < yEnd && y < clip.yMin; ++y) {
    left.Step(ddx);
    right.Step({});
  }
  for (; y < yEnd; ++y) {
    if constexpr (kInside) {
      if (left.x < right.x) {
        ShadeRow<Kind, kDepth, kForm>(target, target.Index(0, y), left.x, right.x, clip.xMax, left.values, steps);
      }
    } else if (clip.RowDrawn(y)) {
      FillAffineRow<Kind, kDepth, kForm>(clip, target, y, left.x, right.x, left.values, steps);
    }
    left.Step(ddx);
    right.Step({});
  }
  left.StoreTo(leftEdge, y);
  right.StoreTo(rightEdge, y);
}

// The affine path's rows from the edges' row to yEnd - 1 in the form for
// the kind: textured rows stepped along the left edge, the others from
// the plane.
template <class Kind, bool kDepth, RowForm kForm, int32_t kCount, bool kInside>
void FillAffinePathRows(const ClipBounds& clip, const PixelTarget& target, const RowSteps<Kind, kDepth>& steps,
                        const std::array<int32_t, kCount>& ddx, const std::array<int32_t, kCount>& ddy,
                        SpanEdge& leftEdge, SpanEdge& rightEdge, int32_t yEnd) {
  if constexpr (Kind::kTextured) {
    FillEdgeSteppedRows<Kind, kDepth, kForm, kCount, kInside>(clip, target, steps, ddx, leftEdge, rightEdge, yEnd);
  } else {
    FillAffineRows<Kind, kDepth, kForm, kCount, kInside>(clip, target, steps, ddx, ddy, leftEdge, rightEdge, yEnd);
  }
}

// Whether every drawn row of the triangle with the bounds min .. max
// (28.4) lies inside the clip columns and no row is skipped: no
// interlace, the first column at or right of each x bound inside the
// columns (or on their right edge), and coordinates small enough (under
// 1024 pixels) that the edge set-up cannot wrap. Each edge's column then
// stays between its vertices' first columns, so the rows need no cut;
// rows above and below the clip rectangle are left out as ever.
bool RowsInsideClipColumns(const ClipBounds& clip, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
  constexpr int32_t kSmall = 1 << 14;
  const auto firstColumn = [](int32_t x) { return WrapAdd32(x, 15) >> 4; };
  return clip.interlaceMask == 0 && minX > -kSmall && minY > -kSmall && maxX < kSmall && maxY < kSmall &&
         firstColumn(minX) >= clip.xMin && firstColumn(maxX) <= clip.xMax;
}

template <class Kind, bool kDepth, bool kPerspective, RowForm kForm>
void WalkTriangle(const ClipBounds& clip, const PixelTarget& target, const ClipVertex& p0, const ClipVertex& p1,
                  const ClipVertex& p2, int32_t twiceArea, const SortedVertices& sorted, bool inside) {
  using Values = std::conditional_t<kPerspective, DividedValues<Kind, kDepth>, AffineValues<Kind, kDepth>>;
  PlaneGradients gradients;  // only the kind's interpolants are set and read
  if constexpr (Values::kCount > 0) ComputeGradients<Values>(p0, p1, p2, FxReciprocalPrecise(twiceArea), gradients);
  typename PixelValues<Kind, kDepth>::Array pixelDdx{};
  std::copy_n(gradients.ddx, pixelDdx.size(), pixelDdx.begin());
  const RowSteps<Kind, kDepth> rowSteps(target, pixelDdx);

  SpanEdge topMiddle;
  SpanEdge topBottom;
  SpanEdge middleBottom;
  if (sorted.middleLeft) {
    SetUpEdge<Values, true>(topMiddle, *sorted.top, *sorted.middle, gradients);
    SetUpEdge<Values, false>(topBottom, *sorted.top, *sorted.bottom, gradients);
    SetUpEdge<Values, true>(middleBottom, *sorted.middle, *sorted.bottom, gradients);
  } else {
    SetUpEdge<Values, false>(topMiddle, *sorted.top, *sorted.middle, gradients);
    SetUpEdge<Values, true>(topBottom, *sorted.top, *sorted.bottom, gradients);
    SetUpEdge<Values, false>(middleBottom, *sorted.middle, *sorted.bottom, gradients);
  }

  // Rows above the clip rectangle or failing the interlace test are still
  // stepped, so every drawn row has exact edge positions; rows only grow,
  // so the walk ends at the first row below the rectangle, and the rows
  // above it are stepped in a loop of their own.
  std::array<int32_t, Values::kCount> ddx;
  std::array<int32_t, Values::kCount> ddy;
  std::copy_n(gradients.ddx, ddx.size(), ddx.begin());
  std::copy_n(gradients.ddy, ddy.size(), ddy.begin());
  const auto walk = [&](SpanEdge& leftEdge, SpanEdge& rightEdge, int32_t rows) {
    int32_t y = leftEdge.y;
    const auto yEnd = static_cast<int32_t>(std::min<int64_t>(int64_t{y} + rows, clip.yMax));
    if (yEnd <= y) return;  // a flat top or bottom, or rows below the clip rectangle
    if constexpr (kPerspective) {
      EdgeWalk<Values::kCount> left(leftEdge);
      EdgeWalk<0> right(rightEdge);
      for (; y < yEnd && y < clip.yMin; ++y) {
        left.Step(ddx);
        right.Step({});
      }
      for (; y < yEnd; ++y) {
        if (clip.RowDrawn(y)) {
          left.StoreTo(leftEdge, y);
          right.StoreTo(rightEdge, y);
          leftEdge.FillSpanAs<Kind, kDepth, kForm>(rightEdge, clip.xMin, clip.xMax);
        }
        left.Step(ddx);
        right.Step({});
      }
      left.StoreTo(leftEdge, y);
      right.StoreTo(rightEdge, y);
    } else if (inside) {
      FillAffinePathRows<Kind, kDepth, kForm, Values::kCount, true>(clip, target, rowSteps, ddx, ddy, leftEdge,
                                                                     rightEdge, yEnd);
    } else {
      FillAffinePathRows<Kind, kDepth, kForm, Values::kCount, false>(clip, target, rowSteps, ddx, ddy, leftEdge,
                                                                      rightEdge, yEnd);
    }
  };
  if (sorted.middleLeft) {
    walk(topMiddle, topBottom, topMiddle.rowsLeft);
    walk(middleBottom, topBottom, middleBottom.rowsLeft);
  } else {
    walk(topBottom, topMiddle, topMiddle.rowsLeft);
    walk(topBottom, middleBottom, middleBottom.rowsLeft);
  }
}

}  // namespace

template <class Kind, bool kDepth, RowForm kForm>
void RasterizerSubdivAffine::DrawTriangleAs(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2) {
  PixelTarget target;
  if (!LoadPixelTarget(target, kDepth)) return;
  if constexpr (Kind::kTextured) {
    if (!target.textured) return DrawTriangleAs<typename Kind::Untextured, kDepth, kForm>(p0, p1, p2);
  }
  const int32_t minX = std::min({p0->x, p1->x, p2->x});
  const int32_t minY = std::min({p0->y, p1->y, p2->y});
  const int32_t maxX = std::max({p0->x, p1->x, p2->x});
  const int32_t maxY = std::max({p0->y, p1->y, p2->y});
  const ClipBounds clip{clipXMin, clipYMin, target.ColumnsEnd(clipXMax), clipYMax, interlaceOffset, interlaceMask};
  if ((minX >> 4) >= clip.xMax || (minY >> 4) >= clip.yMax || (maxX >> 4) < clip.xMin || (maxY >> 4) < clip.yMin) {
    return;
  }
  const int32_t twiceArea = TwiceScreenArea(*p0, *p1, *p2);
  if (twiceArea <= 15) return;
  if (kForm == RowForm::kGroups && !GroupsFit<Kind>(target, clip.xMin, clip.xMax)) {
    return DrawTriangleAs<Kind, kDepth, RowForm::kOneByOne>(p0, p1, p2);
  }
  const SortedVertices sorted = SortByY(p0, p1, p2);
  if (perspective != 0 && twiceArea >= perspectiveMinArea) {
    WalkTriangle<Kind, kDepth, true, kForm>(clip, target, *p0, *p1, *p2, twiceArea, sorted, false);
  } else {
    const bool inside = RowsInsideClipColumns(clip, minX, minY, maxX, maxY);
    WalkTriangle<Kind, kDepth, false, kForm>(clip, target, *p0, *p1, *p2, twiceArea, sorted, inside);
  }
}

void RasterizerSubdivAffine::DrawTriangleOneByOne(ShaderKind kind, int32_t depthTest, const ClipVertex* p0,
                                                  const ClipVertex* p1, const ClipVertex* p2) {
#define SWR_ONE_BY_ONE_MEMBERS(Name)                                                  \
  {&RasterizerSubdivAffine::DrawTriangleAs<Name##Kind, false, RowForm::kOneByOne>, \
   &RasterizerSubdivAffine::DrawTriangleAs<Name##Kind, true, RowForm::kOneByOne>},
  static constexpr TriangleMember kMembers[][2] = {SWR_FOR_EACH_SHADER_KIND(SWR_ONE_BY_ONE_MEMBERS)};
#undef SWR_ONE_BY_ONE_MEMBERS
  const auto row = static_cast<uint32_t>(kind);
  if (row >= std::size(kMembers)) return;
  const TriangleMember member = kMembers[row][depthTest != 0 ? 1 : 0];
  (this->*member)(p0, p1, p2);
}

#define SWR_DEFINE_TRIANGLE_MEMBERS(Name)                                                                      \
  void RasterizerSubdivAffine::DrawTriangle##Name##NoZ(const ClipVertex* p0, const ClipVertex* p1,             \
                                                        const ClipVertex* p2) {                                 \
    DrawTriangleAs<Name##Kind, false, RowForm::kGroups>(p0, p1, p2);                                           \
  }                                                                                                            \
  void RasterizerSubdivAffine::DrawTriangle##Name##Z(const ClipVertex* p0, const ClipVertex* p1,               \
                                                      const ClipVertex* p2) {                                   \
    DrawTriangleAs<Name##Kind, true, RowForm::kGroups>(p0, p1, p2);                                            \
  }
SWR_FOR_EACH_SHADER_KIND(SWR_DEFINE_TRIANGLE_MEMBERS)
#undef SWR_DEFINE_TRIANGLE_MEMBERS

}  // namespace swr
