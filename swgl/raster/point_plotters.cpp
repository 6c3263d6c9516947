// The sixteen point plotters: the pixel whose 28.4 square holds the point,
// if it lies in the clip rectangle and its row passes the interlace test,
// through the pixel stage with the vertex's own values.
#include "swgl/raster/pixel_stage.h"
#include "swgl/raster/rasterizer.h"
#include "swgl/raster/shader_kind_members.h"

namespace swr {

template <class Kind, bool kDepth>
void RasterizerTemplateShaderBase::DrawPointAs(const ClipVertex* v) {
  PixelTarget target;
  if (!LoadPixelTarget(target, kDepth)) return;
  if constexpr (Kind::kTextured) {
    if (!target.textured) return DrawPointAs<typename Kind::Untextured, kDepth>(v);
  }
  const int32_t px = v->x >> 4;
  const int32_t py = v->y >> 4;
  if (px < clipXMin || px >= target.ColumnsEnd(clipXMax) || py < clipYMin || py >= clipYMax) return;
  if (!RowDrawn(py)) return;
  const auto values = VertexValues<Kind, kDepth>(*v);
  ShadePixel<Kind, kDepth>(target, target.Index(px, py), values.data());
}

#define SWR_DEFINE_POINT_MEMBERS(Name)                                                                    \
  void RasterizerTemplateShaderBase::DrawPoint##Name##NoZ(const ClipVertex* v) {                         \
    DrawPointAs<Name##Kind, false>(v);                                                                    \
  }                                                                                                       \
  void RasterizerTemplateShaderBase::DrawPoint##Name##Z(const ClipVertex* v) { DrawPointAs<Name##Kind, true>(v); }
SWR_FOR_EACH_SHADER_KIND(SWR_DEFINE_POINT_MEMBERS)
#undef SWR_DEFINE_POINT_MEMBERS

}  // namespace swr
