// The rasterizer's virtual operations, clip rectangle and install
// operations; the drawing members live in their own files.
#include "swgl/raster/rasterizer.h"

#include <algorithm>

#include "swgl/raster/shader_kind_members.h"

namespace swr {

namespace {

constexpr int32_t kShaderKindCount = 8;

// Adds in 64 bits so x + w cannot overflow, then clamps: x = -10 with w = 5 gives 0, an empty
// range.
int32_t SumAtLeastZero(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, 0, INT32_MAX));
}

// Guards the table lookups in SetShader, which index rows by the kind's number.
bool KnownKind(ShaderKind kind) {
  return static_cast<int32_t>(kind) >= 0 && static_cast<int32_t>(kind) < kShaderKindCount;
}

}  // namespace

int32_t RasterizerTemplateShaderBase::GetVaryingCount() { return varyingCount; }

// A negative x moves only the low edge to 0 while the end stays x + w, so the rectangle shrinks
// rather than shifts: x = -10, w = 30 covers columns 0 to 19.
void RasterizerTemplateShaderBase::SetClipRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  clipXMin = std::max(x, 0);
  clipYMin = std::max(y, 0);
  requestedXMax_ = SumAtLeastZero(x, w);
  requestedYMax_ = SumAtLeastZero(y, h);
  ApplyClipRect();
}

void RasterizerTemplateShaderBase::SetColorBufferSize(int32_t width, int32_t height) {
  colorBufferWidth_ = std::max(width, 0);
  colorBufferHeight_ = std::max(height, 0);
  // Both setters re-cut the stored request, so SetClipRect and SetColorBufferSize may come in
  // either order.
  ApplyClipRect();
}

void RasterizerTemplateShaderBase::ApplyClipRect() {
  clipXMax = std::min(requestedXMax_, colorBufferWidth_);
  clipYMax = std::min(requestedYMax_, colorBufferHeight_);
}

void RasterizerTemplateShaderBase::DrawLine(const ClipVertex* a, const ClipVertex* b) {
  // Before any SetShader the member pointer is null and the call draws nothing.
  if (drawLineFn != nullptr) (this->*drawLineFn)(a, b);
}

void RasterizerTemplateShaderBase::DrawPoint(const ClipVertex* v) {
  if (drawPointFn != nullptr) (this->*drawPointFn)(v);
}

void RasterizerTemplateShaderBase::SetShader(ShaderKind kind, int32_t depthTest) {
#define SWR_LINE_MEMBERS(Name) {&RasterizerTemplateShaderBase::DrawLine##Name##NoZ, &RasterizerTemplateShaderBase::DrawLine##Name##Z},
#define SWR_POINT_MEMBERS(Name) {&RasterizerTemplateShaderBase::DrawPoint##Name##NoZ, &RasterizerTemplateShaderBase::DrawPoint##Name##Z},
  // Rows follow SWR_FOR_EACH_SHADER_KIND, which lists the kinds in ShaderKind order, so a kind's
  // number is its row; column 0 holds the NoZ member, column 1 the Z member.
  static constexpr LineMember kLines[kShaderKindCount][2] = {SWR_FOR_EACH_SHADER_KIND(SWR_LINE_MEMBERS)};
  static constexpr PointMember kPoints[kShaderKindCount][2] = {SWR_FOR_EACH_SHADER_KIND(SWR_POINT_MEMBERS)};
#undef SWR_LINE_MEMBERS
#undef SWR_POINT_MEMBERS
  // An unknown kind leaves the varying count and every installed member unchanged.
  if (!KnownKind(kind)) return;
  const int32_t row = static_cast<int32_t>(kind);
  // Any nonzero depthTest selects the depth-tested members.
  const int32_t column = depthTest != 0 ? 1 : 0;
  varyingCount = ShaderKindVaryingCount(kind);
  drawLineFn = kLines[row][column];
  drawPointFn = kPoints[row][column];
}

void RasterizerSubdivAffine::DrawTriangle(const ClipVertex* a, const ClipVertex* b, const ClipVertex* c) {
  if (drawTriangleFn != nullptr) (this->*drawTriangleFn)(a, b, c);
}

void RasterizerSubdivAffine::SetShader(ShaderKind kind, int32_t depthTest) {
#define SWR_TRIANGLE_MEMBERS(Name) {&RasterizerSubdivAffine::DrawTriangle##Name##NoZ, &RasterizerSubdivAffine::DrawTriangle##Name##Z},
  static constexpr TriangleMember kTriangles[kShaderKindCount][2] = {SWR_FOR_EACH_SHADER_KIND(SWR_TRIANGLE_MEMBERS)};
#undef SWR_TRIANGLE_MEMBERS
  // Checked before the base call so an unknown kind changes neither the base's members nor the
  // triangle member.
  if (!KnownKind(kind)) return;
  RasterizerTemplateShaderBase::SetShader(kind, depthTest);
  drawTriangleFn = kTriangles[static_cast<int32_t>(kind)][depthTest != 0 ? 1 : 0];
}

}  // namespace swr
