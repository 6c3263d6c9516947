// The rasterizer class tree. The geometry pipeline calls the virtual
// operations of swr::IRasterizer; they forward to the member functions
// that the batch flush installed, one per shader kind and depth mode, so
// the kind is chosen once per batch and never per pixel.
//
// Every member reads the colour and depth buffers, the pitch and the
// bound texture from gSwrContext during the call, draws nothing while the
// colour buffer is missing (nor, in the depth-tested members, while the
// depth buffer is), draws no column at or past the pitch, and draws a
// textured kind untextured while the bound texture has no pixels or is
// narrower or lower than one texel.
#pragma once

#include <cstdint>

#include "swgl/raster/clip_vertex.h"
#include "swgl/raster/row_form.h"
#include "swgl/raster/shader_kind.h"

namespace swr {

// Whether row y passes the interlace test: a row is drawn when
// ((y + offset) & mask) == 0.
inline bool InterlacedRowDrawn(int32_t y, int32_t offset, int32_t mask) {
  return ((static_cast<uint32_t>(y) + offset) & mask) == 0;
}

class IRasterizer {
 public:
  virtual ~IRasterizer() = default;
  virtual int32_t GetVaryingCount() = 0;
  virtual void SetClipRect(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
  virtual void DrawTriangle(const ClipVertex* a, const ClipVertex* b, const ClipVertex* c) = 0;
  virtual void DrawLine(const ClipVertex* a, const ClipVertex* b) = 0;
  virtual void DrawPoint(const ClipVertex* v) = 0;
};

class RasterizerTemplateShaderBase : public IRasterizer {
 public:
  using LineMember = void (RasterizerTemplateShaderBase::*)(const ClipVertex*, const ClipVertex*);
  using PointMember = void (RasterizerTemplateShaderBase::*)(const ClipVertex*);

  int32_t GetVaryingCount() override;
  // The rectangle (x, y, w, h) with its negative edges moved to 0, cut to
  // the colour buffer's size.
  void SetClipRect(int32_t x, int32_t y, int32_t w, int32_t h) override;
  void DrawLine(const ClipVertex* a, const ClipVertex* b) override;
  void DrawPoint(const ClipVertex* v) override;

  // The size of the colour buffer drawn into: pitch columns and the
  // display's rows, or a render target's own size. The clip rectangle
  // never reaches beyond it; 0 x 0 (as built) draws nothing.
  void SetColorBufferSize(int32_t width, int32_t height);
  // Installs the varying count and the line and point members of a kind.
  void SetShader(ShaderKind kind, int32_t depthTest);

  void DrawPointFlatNoZ(const ClipVertex* v);
  void DrawPointFlatZ(const ClipVertex* v);
  void DrawPointLitNoZ(const ClipVertex* v);
  void DrawPointLitZ(const ClipVertex* v);
  void DrawPointColorNoZ(const ClipVertex* v);
  void DrawPointColorZ(const ClipVertex* v);
  void DrawPointColorLitNoZ(const ClipVertex* v);
  void DrawPointColorLitZ(const ClipVertex* v);
  void DrawPointTexNoZ(const ClipVertex* v);
  void DrawPointTexZ(const ClipVertex* v);
  void DrawPointTexLitNoZ(const ClipVertex* v);
  void DrawPointTexLitZ(const ClipVertex* v);
  void DrawPointTexColorNoZ(const ClipVertex* v);
  void DrawPointTexColorZ(const ClipVertex* v);
  void DrawPointTexColorLitNoZ(const ClipVertex* v);
  void DrawPointTexColorLitZ(const ClipVertex* v);

  void DrawLineFlatNoZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineFlatZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineLitNoZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineLitZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineColorNoZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineColorZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineColorLitNoZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineColorLitZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineTexNoZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineTexZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineTexLitNoZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineTexLitZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineTexColorNoZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineTexColorZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineTexColorLitNoZ(const ClipVertex* p0, const ClipVertex* p1);
  void DrawLineTexColorLitZ(const ClipVertex* p0, const ClipVertex* p1);

  int32_t clipXMin = 0;
  int32_t clipYMin = 0;
  int32_t clipXMax = 0;  // exclusive
  int32_t clipYMax = 0;  // exclusive
  int32_t interlaceOffset = 0;
  int32_t interlaceMask = 0;  // a row y is drawn when ((y + offset) & mask) == 0
  int32_t varyingCount = 0;
  LineMember drawLineFn = nullptr;
  PointMember drawPointFn = nullptr;

  // Whether row y passes the interlace test.
  bool RowDrawn(int32_t y) const { return InterlacedRowDrawn(y, interlaceOffset, interlaceMask); }

 private:
  void ApplyClipRect();
  template <class Kind, bool kDepth>
  void DrawPointAs(const ClipVertex* v);
  template <class Kind, bool kDepth>
  void DrawLineAs(const ClipVertex* p0, const ClipVertex* p1);

  // The rectangle last given to SetClipRect (negative edges at 0) and the
  // colour buffer's size; the clip rectangle is their intersection.
  int32_t requestedXMax_ = 0;
  int32_t requestedYMax_ = 0;
  int32_t colorBufferWidth_ = 0;
  int32_t colorBufferHeight_ = 0;
};

class RasterizerSubdivAffine : public RasterizerTemplateShaderBase {
 public:
  using TriangleMember = void (RasterizerSubdivAffine::*)(const ClipVertex*, const ClipVertex*, const ClipVertex*);

  void DrawTriangle(const ClipVertex* a, const ClipVertex* b, const ClipVertex* c) override;
  // Installs the base's members and the triangle member of a kind.
  void SetShader(ShaderKind kind, int32_t depthTest);

  void DrawTriangleFlatNoZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleFlatZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleLitNoZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleLitZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleColorNoZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleColorZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleColorLitNoZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleColorLitZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleTexNoZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleTexZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleTexLitNoZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleTexLitZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleTexColorNoZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleTexColorZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleTexColorLitNoZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
  void DrawTriangleTexColorLitZ(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);

  // The triangle of kind `kind` drawn as the installed members draw it but
  // one pixel at a time through the straightforward pixel stage: the
  // reference that the grouped rows must match.
  void DrawTriangleOneByOne(ShaderKind kind, int32_t depthTest, const ClipVertex* p0, const ClipVertex* p1,
                            const ClipVertex* p2);

  TriangleMember drawTriangleFn = nullptr;
  uint8_t perspective = 1;  // triangles of at least perspectiveMinArea take the span fillers
  int32_t perspectiveMinArea = 0;  // twice the area, in 28.4 units squared

 private:
  template <class Kind, bool kDepth, RowForm kForm>
  void DrawTriangleAs(const ClipVertex* p0, const ClipVertex* p1, const ClipVertex* p2);
};

}  // namespace swr
