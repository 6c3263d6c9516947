// The sixteen named span fillers, one per shader kind and depth mode.
#include "swgl/raster/shader_kind_members.h"
#include "swgl/raster/span_filler.h"

namespace swr {

// Each expansion defines two members for one shader kind: the NoZ one runs FillSpanAs with depth
// off, the Z one with depth on, both passing the right edge and column bounds through unchanged.
#define SWR_DEFINE_SPAN_MEMBERS(Name)                                                             \
  void SpanEdge::FillSpan##Name##NoZ(const SpanEdge& right, int32_t xmin, int32_t xmax) const { \
    FillSpanAs<Name##Kind, false>(right, xmin, xmax);                                             \
  }                                                                                               \
  void SpanEdge::FillSpan##Name##Z(const SpanEdge& right, int32_t xmin, int32_t xmax) const {   \
    FillSpanAs<Name##Kind, true>(right, xmin, xmax);                                              \
  }
// Expands the macro once for each kind that SWR_FOR_EACH_SHADER_KIND names, so each kind gets both
// depth modes.
SWR_FOR_EACH_SHADER_KIND(SWR_DEFINE_SPAN_MEMBERS)
#undef SWR_DEFINE_SPAN_MEMBERS

}  // namespace swr
