// Projection of the pending clip vertices to the screen and the flushes
// that clip, project and hand the primitives to the rasterizer.
#include "swgl/fixed_point.h"
#include "swgl/geometry_pipeline.h"
#include "swgl/raster/screen_area.h"

// Each pending index that is not -1 names a slot, and several indices can share a slot; the flags
// make sure each slot is projected only once, because projecting it again would divide a vertex
// that is already projected.
void GeometryPipeline::Project() {
  bool projected[kClipSlots] = {};
  for (int32_t p = 0; p < indexCount; ++p) {
    const int32_t slot = indices[p];
    if (slot < 0 || projected[slot]) continue;
    ClipVertex& v = clipVertices[slot];
    // A w of 0 uses the largest positive value as its reciprocal rather than dividing by zero.
    const int32_t reciprocal = v.w == 0 ? 0x7FFFFFFF : FxReciprocal(v.w);
    const int32_t x = FxMul(v.x, reciprocal);
    const int32_t y = FxMul(v.y, reciprocal);
    const int32_t z = FxMul(v.z, reciprocal);
    // 16.16 pixels shifted down to 28.4; y grows downward on the screen.
    v.x = WrapAdd32(viewportCentreX, WrapMul32(viewportHalfWidth, x)) >> 12;
    v.y = WrapSub32(viewportCentreY, WrapMul32(viewportHalfHeight, y)) >> 12;
    // The z values from -1 to 1 map onto the span from depthCentre - depthHalfRange to depthCentre
    // + depthHalfRange.
    v.z = WrapAdd32(depthCentre, FxMul(z, depthHalfRange));
    projected[slot] = true;
  }
}

void GeometryPipeline::FlushTriangles() {
  ClipTriangles();
  Project();
  for (int32_t i = 0; i + 3 <= indexCount; i += 3) {
    // Clipping sets a dropped triangle's entries to -1, so checking its first entry is enough to
    // skip it.
    if (indices[i] < 0) continue;
    const ClipVertex* a = &clipVertices[indices[i]];
    const ClipVertex* b = &clipVertices[indices[i + 1]];
    const ClipVertex* c = &clipVertices[indices[i + 2]];
    // A positive doubled area is passed on in its own order and any other area, zero included, is
    // passed reversed, so the rasterizer always gets one winding; cullMode decides which of the
    // two sides is dropped.
    if (swr::TwiceScreenArea(*a, *b, *c) > 0) {
      if (cullMode != kCullPositive) rasterizer->DrawTriangle(a, b, c);
    } else if (cullMode != kCullNonPositive) {
      rasterizer->DrawTriangle(c, b, a);
    }
  }
  // Slots and indices start again at 0, and DrawIndexedAs clears its cache when AddIndex reports a
  // flush.
  clipCount = 0;
  indexCount = 0;
}

void GeometryPipeline::FlushLines() {
  ClipLines();
  Project();
  for (int32_t i = 0; i + 2 <= indexCount; i += 2) {
    if (indices[i] >= 0) rasterizer->DrawLine(&clipVertices[indices[i]], &clipVertices[indices[i + 1]]);
  }
  clipCount = 0;
  indexCount = 0;
}

void GeometryPipeline::FlushPoints() {
  ClipPoints();
  Project();
  for (int32_t i = 0; i < indexCount; ++i) {
    if (indices[i] >= 0) rasterizer->DrawPoint(&clipVertices[indices[i]]);
  }
  clipCount = 0;
  indexCount = 0;
}
