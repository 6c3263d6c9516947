// One edge of a triangle being walked row by row, and the per-pixel and
// per-row changes of the triangle's interpolants. The left edge of a row
// also fills the row on the perspective path (the FillSpan members).
#pragma once

#include <cstdint>

#include "swgl/raster/row_form.h"

namespace swr {

// Room for 1/w, z and eight varyings.
constexpr int32_t kMaxInterpolants = 10;

struct PlaneGradients {
  int32_t ddx[kMaxInterpolants];  // change per pixel to the right
  int32_t ddy[kMaxInterpolants];  // change per row down
};

struct SpanEdge {
  // Each FillSpan member draws row y of this (left) edge from its x to the
  // right edge's x, cut to xmin .. xmax - 1 and short of the pitch, with
  // its kind's pixel rule.
  // The varyings are made perspective-correct at the ends of 16-pixel
  // blocks and of the shorter last block and stepped linearly between.
  void FillSpanFlatNoZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanFlatZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanLitNoZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanLitZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanColorNoZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanColorZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanColorLitNoZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanColorLitZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanTexNoZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanTexZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanTexLitNoZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanTexLitZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanTexColorNoZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanTexColorZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanTexColorLitNoZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;
  void FillSpanTexColorLitZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const;

  // The filler of one kind and depth mode; the named members forward here
  // with the rows in groups.
  template <class Kind, bool kDepth, RowForm kForm = RowForm::kGroups>
  void FillSpanAs(const SpanEdge& right, int32_t xmin, int32_t xmax) const;

  int32_t x = 0;            // first pixel column at or right of the edge in row y
  int32_t xStep = 0;        // whole columns added per row
  int32_t errStep = 0;      // numerator added to error per row, 0 <= errStep < denominator
  int32_t denominator = 0;  // 16 x the edge's height in 28.4 units
  int32_t error = 0;        // running numerator, 0 <= error < denominator
  int32_t y = 0;            // current pixel row
  int32_t rowsLeft = 0;
  // Only the installed kind's interpolants are set and read; the rest are
  // left unset, since clearing them would cost more than a small triangle.
  int32_t values[kMaxInterpolants];  // the interpolants at (x, y)
  int32_t steps[kMaxInterpolants];   // their change per row
  const PlaneGradients* gradients = nullptr;
};

}  // namespace swr
