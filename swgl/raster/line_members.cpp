// The line template, one member per shader kind and depth mode: a DDA
// along the major axis from the floor pixel of p0 (not drawn) to the floor
// pixel of p1, with the minor coordinate, z and every varying stepped by
// an exact quotient and remainder, so that after k of M steps each is its
// start value plus floor(k x difference / M).
#include <array>
#include <cstdlib>

#include "swgl/fixed_point.h"
#include "swgl/raster/pixel_stage.h"
#include "swgl/raster/rasterizer.h"
#include "swgl/raster/shader_kind_members.h"

namespace swr {

namespace {

// A value that takes `length` steps from its start toward start + delta,
// each step adding floor(delta / length) and a carry from the remainder.
struct ExactStepper {
  void Start(int32_t start, int32_t delta, int32_t length) {
    value = start;
    DivMod(delta, length, &quotient, &remainder);
  }
  void Advance(int32_t length) {
    value = WrapAdd32(value, quotient);
    error += remainder;
    if (error >= length) {
      value = WrapAdd32(value, 1);
      error -= length;
    }
  }
  int32_t value = 0;
  int32_t quotient = 0;
  int32_t remainder = 0;
  int32_t error = 0;
};

}  // namespace

template <class Kind, bool kDepth>
void RasterizerTemplateShaderBase::DrawLineAs(const ClipVertex* p0, const ClipVertex* p1) {
  PixelTarget target;
  if (!LoadPixelTarget(target, kDepth)) return;
  if constexpr (Kind::kTextured) {
    if (!target.textured) return DrawLineAs<typename Kind::Untextured, kDepth>(p0, p1);
  }
  const int32_t x0 = p0->x >> 4;
  const int32_t y0 = p0->y >> 4;
  const int32_t dx = (p1->x >> 4) - x0;
  const int32_t dy = (p1->y >> 4) - y0;
  if (dx == 0 && dy == 0) return;
  const bool xMajor = std::abs(dx) > std::abs(dy);
  const int32_t majorDelta = xMajor ? dx : dy;
  const int32_t length = std::abs(majorDelta);
  const int32_t majorStep = majorDelta > 0 ? 1 : -1;
  int32_t major = xMajor ? x0 : y0;
  ExactStepper minor;
  minor.Start(xMajor ? y0 : x0, xMajor ? dy : dx, length);

  using Values = PixelValues<Kind, kDepth>;
  const typename Values::Array start = VertexValues<Kind, kDepth>(*p0);
  const typename Values::Array end = VertexValues<Kind, kDepth>(*p1);
  std::array<ExactStepper, Values::kCount> steppers;
  for (int32_t k = 0; k < Values::kCount; ++k) steppers[k].Start(start[k], WrapSub32(end[k], start[k]), length);

  // The major coordinate only moves one way, so the walk ends once it has
  // passed the far side of the clip rectangle.
  const int32_t xMax = target.ColumnsEnd(clipXMax);
  const int32_t majorMin = xMajor ? clipXMin : clipYMin;
  const int32_t majorMax = xMajor ? xMax : clipYMax;
  typename Values::Array values{};
  for (int32_t step = 0; step < length; ++step) {
    major += majorStep;
    if (majorStep > 0 ? major >= majorMax : major < majorMin) return;
    minor.Advance(length);
    for (int32_t k = 0; k < Values::kCount; ++k) {
      steppers[k].Advance(length);
      values[k] = steppers[k].value;
    }
    const int32_t x = xMajor ? major : minor.value;
    const int32_t y = xMajor ? minor.value : major;
    if (!RowDrawn(y)) continue;
    if (x < clipXMin || x >= xMax || y < clipYMin || y >= clipYMax) continue;
    ShadePixel<Kind, kDepth>(target, target.Index(x, y), values.data());
  }
}

#define SWR_DEFINE_LINE_MEMBERS(Name)                                                                   \
  void RasterizerTemplateShaderBase::DrawLine##Name##NoZ(const ClipVertex* p0, const ClipVertex* p1) { \
    DrawLineAs<Name##Kind, false>(p0, p1);                                                              \
  }                                                                                                     \
  void RasterizerTemplateShaderBase::DrawLine##Name##Z(const ClipVertex* p0, const ClipVertex* p1) {   \
    DrawLineAs<Name##Kind, true>(p0, p1);                                                               \
  }
SWR_FOR_EACH_SHADER_KIND(SWR_DEFINE_LINE_MEMBERS)
#undef SWR_DEFINE_LINE_MEMBERS

}  // namespace swr
