// Clipping in homogeneous clip space against the six planes x <= w,
// x >= -w, y <= w, y >= -w, z <= w, z >= -w, always in that order and only
// against the planes that some pending vertex lies outside of. Triangles
// are clipped polygon-wise and re-triangulated as fans, lines
// parametrically, points by rejection. Fractions along an edge are 8.24.
#include <algorithm>
#include <iterator>

#include "swgl/fixed_point.h"
#include "swgl/geometry_pipeline.h"

namespace {

constexpr int kPlanes = 6;
constexpr int32_t kFractionOne = 0x1000000;

// The distance of v to plane `plane`; inside when >= 0.
int32_t PlaneDistance(const ClipVertex& v, int plane) {
  switch (plane) {
    case 0:
      return WrapSub32(v.w, v.x);
    case 1:
      return WrapAdd32(v.w, v.x);
    case 2:
      return WrapSub32(v.w, v.y);
    case 3:
      return WrapAdd32(v.w, v.y);
    case 4:
      return WrapSub32(v.w, v.z);
    default:
      return WrapAdd32(v.w, v.z);
  }
}

// Bit p set for every plane p that v lies outside of.
uint32_t Outcode(const ClipVertex& v) {
  uint32_t code = 0;
  for (int plane = 0; plane < kPlanes; ++plane) {
    if (PlaneDistance(v, plane) < 0) code |= 1u << plane;
  }
  return code;
}

// dA / (dA - dB) in 8.24: how far from end A the edge meets the plane.
// The reciprocal of a difference of 2 wraps to -2^31, which would make the
// fraction -1 and put the new vertex beyond A; a fraction below 0 counts
// as 0, the end A itself.
int32_t EdgeFraction(int32_t dA, int32_t dB) {
  return std::max(0, FxLow32((int64_t{dA} * FxReciprocal(WrapSub32(dA, dB))) >> 8));
}

}  // namespace

int32_t GeometryPipeline::VaryingCountInReach() {
  return std::clamp(rasterizer->GetVaryingCount(), 0, static_cast<int32_t>(std::size(ClipVertex{}.varyings)));
}

int32_t GeometryPipeline::NewClipVertex(int32_t t, int32_t from, int32_t to) {
  if (clipCount >= kClipSlots) return -1;
  const int32_t slot = clipCount++;
  const ClipVertex& a = clipVertices[from];
  const ClipVertex& b = clipVertices[to];
  ClipVertex& made = clipVertices[slot];
  const auto between = [t](int32_t va, int32_t vb) {
    return WrapAdd32(va, FxLow32((int64_t{t} * WrapSub32(vb, va)) >> 24));
  };
  made.x = between(a.x, b.x);
  made.y = between(a.y, b.y);
  made.z = between(a.z, b.z);
  made.w = between(a.w, b.w);
  const int32_t varyings = VaryingCountInReach();
  for (int32_t k = 0; k < varyings; ++k) made.varyings[k] = between(a.varyings[k], b.varyings[k]);
  return slot;
}

int32_t GeometryPipeline::ClipPolygon(int32_t* polygon, uint32_t planes) {
  int32_t count = 3;
  for (int plane = 0; plane < kPlanes; ++plane) {
    if ((planes & (1u << plane)) == 0) continue;
    int32_t clipped[kMaxPolygonVertices];
    int32_t clippedCount = 0;
    // Appends a slot to the clipped polygon; false when the slot is
    // missing or the polygon is full.
    const auto append = [&](int32_t slot) {
      if (slot < 0 || clippedCount >= kMaxPolygonVertices) return false;
      clipped[clippedCount++] = slot;
      return true;
    };
    for (int32_t j = 1; j <= count; ++j) {
      const int32_t previous = polygon[j - 1];
      const int32_t current = polygon[j % count];
      const int32_t dp = PlaneDistance(clipVertices[previous], plane);
      const int32_t dc = PlaneDistance(clipVertices[current], plane);
      if (dp >= 0 && !append(previous)) return 0;
      if ((dc <= 0 && dp > 0) || (dp <= 0 && dc > 0)) {
        // The fraction is measured from the end outside (or on) the plane.
        const int32_t made = dc < 0 ? NewClipVertex(EdgeFraction(dc, dp), current, previous)
                                    : NewClipVertex(EdgeFraction(dp, dc), previous, current);
        if (!append(made)) return 0;
      }
    }
    if (clippedCount < 3) return 0;
    std::copy(clipped, clipped + clippedCount, polygon);
    count = clippedCount;
  }
  return count;
}

void GeometryPipeline::ClipTriangles() {
  uint32_t planes = 0;
  for (int32_t slot = 0; slot < clipCount; ++slot) planes |= Outcode(clipVertices[slot]);
  if (planes == 0) return;
  const int32_t pending = indexCount;
  for (int32_t first = 0; first + 3 <= pending; first += 3) {
    int32_t polygon[kMaxPolygonVertices] = {indices[first], indices[first + 1], indices[first + 2]};
    std::fill(indices + first, indices + first + 3, -1);
    const int32_t count = ClipPolygon(polygon, planes);
    if (count < 3) continue;
    std::copy(polygon, polygon + 3, indices + first);
    // The fan's other triangles go behind the pending ones, unclipped.
    for (int32_t i = 2; i + 1 < count && indexCount + 3 <= kMaxIndices; ++i) {
      indices[indexCount++] = polygon[0];
      indices[indexCount++] = polygon[i];
      indices[indexCount++] = polygon[i + 1];
    }
  }
}

void GeometryPipeline::ClipLines() {
  uint32_t outcodes[kClipSlots];
  uint32_t planes = 0;
  for (int32_t slot = 0; slot < clipCount; ++slot) {
    outcodes[slot] = Outcode(clipVertices[slot]);
    planes |= outcodes[slot];
  }
  if (planes == 0) return;
  for (int32_t first = 0; first + 2 <= indexCount; first += 2) {
    const int32_t start = indices[first];
    const int32_t end = indices[first + 1];
    indices[first] = indices[first + 1] = -1;
    int32_t cutFromStart = 0;
    int32_t cutFromEnd = 0;
    bool dropped = false;
    for (int plane = 0; plane < kPlanes && !dropped; ++plane) {
      if ((planes & (1u << plane)) == 0) continue;
      const int32_t ds = PlaneDistance(clipVertices[start], plane);
      const int32_t de = PlaneDistance(clipVertices[end], plane);
      if (ds < 0 && de < 0) {
        dropped = true;
      } else if (ds < 0) {
        cutFromStart = std::max(cutFromStart, EdgeFraction(ds, de));
      } else if (de < 0) {
        cutFromEnd = std::max(cutFromEnd, EdgeFraction(de, ds));
      }
      dropped = dropped || int64_t{cutFromStart} + cutFromEnd >= kFractionOne;
    }
    if (dropped) continue;
    const int32_t newStart = outcodes[start] != 0 ? NewClipVertex(cutFromStart, start, end) : start;
    const int32_t newEnd = outcodes[end] != 0 ? NewClipVertex(cutFromEnd, end, start) : end;
    if (newStart < 0 || newEnd < 0) continue;
    indices[first] = newStart;
    indices[first + 1] = newEnd;
  }
}

void GeometryPipeline::ClipPoints() {
  uint32_t planes = 0;
  for (int32_t slot = 0; slot < clipCount; ++slot) planes |= Outcode(clipVertices[slot]);
  if (planes == 0) return;
  for (int32_t i = 0; i < indexCount; ++i) {
    if (indices[i] >= 0 && Outcode(clipVertices[indices[i]]) != 0) indices[i] = -1;
  }
}
