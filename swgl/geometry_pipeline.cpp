// The pipeline's set-up, its primitive entry points and the per-kind
// DrawIndexed members that transform vertices and collect primitives.
#include "swgl/geometry_pipeline.h"

#include <cstddef>
#include <cstring>

#include "swgl/fixed_point.h"
#include "swgl/swr_batch.h"
#include "swgl/swr_context.h"

namespace {

// The lit kinds scale the light term (0.5 + 0.5 x the normal's dot product
// with the light) by 31.
constexpr int32_t kLightScale = 31;
// This must stay a power of two because a vertex index picks its entry by its low bits, so indices
// 3 and 19 share an entry and evict each other.
constexpr int32_t kCacheEntries = 16;

// Maps a vertex index to the clip slot that holds its transformed vertex; a vertexIndex of -1
// marks an empty entry.
struct CacheEntry {
  int32_t vertexIndex;
  int32_t slot;
};

void ClearCache(CacheEntry (&cache)[kCacheEntries]) {
  for (CacheEntry& entry : cache) entry.vertexIndex = -1;
}

// Row `row` of the matrix times (x, y, z, 1.0).
int32_t TransformRow(const SwrMatrix& m, int row, const BatchVertex& v) {
  const int32_t* r = &m[row * 4];
  // The fourth term multiplies by 1.0, so the row's last column is added as a translation.
  return FxSumShift16(FxProduct(r[0], v.x) + FxProduct(r[1], v.y) + FxProduct(r[2], v.z) + FxProduct(r[3], kFxOne));
}

int32_t LightTerm(const BatchVertex& v, const int32_t (&light)[3]) {
  const int32_t dot = FxSumShift16(FxProduct(v.nx, light[0]) + FxProduct(v.ny, light[1]) + FxProduct(v.nz, light[2]));
  // In 16.16, 0x8000 is 0.5: a dot of 0 gives 0.5 x 31 = 15.5, a dot of 1 gives 31 and a dot of -1
  // gives 0.
  return WrapMul32(WrapAdd32(0x8000, FxMul(0x8000, dot)), kLightScale);
}

// The kind's varyings, in its layout: u and v when textured, r, g, b when
// coloured, the light when lit.
template <ShaderKind kKind>
void StoreVaryings(const BatchVertex& in, ClipVertex& out) {
  // A layout entry below 0 marks a varying the kind lacks, and the if constexpr tests remove that
  // store at compile time.
  constexpr VaryingLayout kLayout = ShaderKindVaryings(kKind);
  if constexpr (kLayout.u >= 0) {
    out.varyings[kLayout.u] = in.u;
    out.varyings[kLayout.u + 1] = in.v;
  }
  if constexpr (kLayout.r >= 0) {
    out.varyings[kLayout.r] = in.r;
    out.varyings[kLayout.r + 1] = in.g;
    out.varyings[kLayout.r + 2] = in.b;
  }
  if constexpr (kLayout.light >= 0) out.varyings[kLayout.light] = LightTerm(in, gSwrContext.lightDirection);
}

}  // namespace

GeometryPipeline::GeometryPipeline(swr::IRasterizer* target) : rasterizer(target) {}

void GeometryPipeline::SetStream(int32_t i, int32_t stride, const void* data) {
  // Stream numbers outside 0 .. kStreams - 1 are ignored.
  if (i >= 0 && i < kStreams) streams[i] = VertexStream{stride, data};
}

void GeometryPipeline::SetViewport(int32_t x, int32_t y, int32_t w, int32_t h) {
  // The halves are integer: an odd width of 321 gives a half-width of 160 and a centre at x + 160.
  viewportHalfWidth = w / 2;
  viewportHalfHeight = h / 2;
  viewportCentreX = WrapShl32(WrapAdd32(x, w / 2), 16);
  viewportCentreY = WrapShl32(WrapAdd32(y, h / 2), 16);
}

void GeometryPipeline::SetDepthRange(int32_t zNear, int32_t zFar) {
  // The sum is taken in 64 bits so zNear + zFar cannot overflow; zNear 0 and zFar 0x3FFFFFFE give
  // the default centre and half range of 0x1FFFFFFF.
  depthCentre = FxLow32((int64_t{zNear} + zFar) / 2);
  depthHalfRange = FxLow32((int64_t{zFar} - zNear) / 2);
}

void GeometryPipeline::SetShader(ShaderKind kind) {
  static constexpr DrawIndexedMember kMembers[] = {
      &GeometryPipeline::DrawIndexedFlat,     &GeometryPipeline::DrawIndexedLit,
      &GeometryPipeline::DrawIndexedColor,    &GeometryPipeline::DrawIndexedColorLit,
      &GeometryPipeline::DrawIndexedTex,      &GeometryPipeline::DrawIndexedTexLit,
      &GeometryPipeline::DrawIndexedTexColor, &GeometryPipeline::DrawIndexedTexColorLit,
  };
  // The mask keeps any kind value among the eight members, so the table's order must follow the
  // kinds' values.
  drawIndexed = kMembers[static_cast<int32_t>(kind) & 7];
}

void GeometryPipeline::DrawPrimitives(Mode primitiveMode, int32_t count, const int32_t* indexList) {
  mode = primitiveMode;
  // Nothing is drawn until SetShader installs a member, though the mode is still recorded.
  if (drawIndexed != nullptr) (this->*drawIndexed)(count, indexList);
}

void GeometryPipeline::DrawTriangles(int32_t count, const int32_t* indexList) {
  DrawPrimitives(kTriangles, count, indexList);
}
void GeometryPipeline::DrawLines(int32_t count, const int32_t* indexList) { DrawPrimitives(kLines, count, indexList); }
void GeometryPipeline::DrawPoints(int32_t count, const int32_t* indexList) {
  DrawPrimitives(kPoints, count, indexList);
}

template <ShaderKind kKind>
void GeometryPipeline::DrawIndexedAs(int32_t count, const int32_t* indexList) {
  const SwrMatrix& combined = gSwrContext.combined;
  const VertexStream& stream = streams[0];
  // The cache lives for one call, so a vertex shared by neighbouring primitives is transformed
  // only once while its entry survives.
  CacheEntry cache[kCacheEntries];
  ClearCache(cache);
  for (int32_t p = 0; p < count; ++p) {
    const int32_t i = indexList[p];
    CacheEntry& entry = cache[i & (kCacheEntries - 1)];
    if (entry.vertexIndex != i) {
      ClipVertex* out = AllocClipVertex();
      BatchVertex in;
      // Only stream 0 supplies vertices; memcpy reads a BatchVertex at any stride or alignment.
      std::memcpy(&in, static_cast<const char*>(stream.data) + static_cast<std::ptrdiff_t>(i) * stream.stride,
                  sizeof in);
      out->x = TransformRow(combined, 0, in);
      out->y = TransformRow(combined, 1, in);
      out->z = TransformRow(combined, 2, in);
      out->w = TransformRow(combined, 3, in);
      StoreVaryings<kKind>(in, *out);
      // The slot is the vertex's offset into clipVertices, which is the value the indices hold.
      entry = CacheEntry{i, static_cast<int32_t>(out - clipVertices)};
    }
    // After a flush the slots start again at 0, so every cached slot is stale and the cache has to
    // be emptied.
    if (AddIndex(entry.slot) != 0) ClearCache(cache);
  }
  // Draws the primitives left after the last full batch; trailing indices that do not make a whole
  // primitive are skipped by the flush loops and dropped when the counts reset.
  Flush();
}

void GeometryPipeline::DrawIndexedFlat(int32_t count, const int32_t* indexList) {
  DrawIndexedAs<ShaderKind::Flat>(count, indexList);
}
void GeometryPipeline::DrawIndexedLit(int32_t count, const int32_t* indexList) {
  DrawIndexedAs<ShaderKind::Lit>(count, indexList);
}
void GeometryPipeline::DrawIndexedColor(int32_t count, const int32_t* indexList) {
  DrawIndexedAs<ShaderKind::Color>(count, indexList);
}
void GeometryPipeline::DrawIndexedColorLit(int32_t count, const int32_t* indexList) {
  DrawIndexedAs<ShaderKind::ColorLit>(count, indexList);
}
void GeometryPipeline::DrawIndexedTex(int32_t count, const int32_t* indexList) {
  DrawIndexedAs<ShaderKind::Tex>(count, indexList);
}
void GeometryPipeline::DrawIndexedTexLit(int32_t count, const int32_t* indexList) {
  DrawIndexedAs<ShaderKind::TexLit>(count, indexList);
}
void GeometryPipeline::DrawIndexedTexColor(int32_t count, const int32_t* indexList) {
  DrawIndexedAs<ShaderKind::TexColor>(count, indexList);
}
void GeometryPipeline::DrawIndexedTexColorLit(int32_t count, const int32_t* indexList) {
  DrawIndexedAs<ShaderKind::TexColorLit>(count, indexList);
}

// Slots are handed out in order from 0, and clipCount returns to 0 at each flush.
ClipVertex* GeometryPipeline::AllocClipVertex() { return &clipVertices[clipCount++]; }

int32_t GeometryPipeline::AddIndex(int32_t slot) {
  indices[indexCount++] = slot;
  switch (mode) {
    case kTriangles:
      // 96, 64 and 32 indices each make 32 whole triangles, lines or points, the batch size the
      // clip slots and index array are sized for.
      if (indexCount < 96) return 0;
      FlushTriangles();
      return 1;
    case kLines:
      if (indexCount < 64) return 0;
      FlushLines();
      return 1;
    case kPoints:
      if (indexCount < 32) return 0;
      FlushPoints();
      return 1;
    default:
      return 0;
  }
}

void GeometryPipeline::Flush() {
  // Uses the mode of the last DrawPrimitives call.
  switch (mode) {
    case kTriangles:
      FlushTriangles();
      break;
    case kLines:
      FlushLines();
      break;
    case kPoints:
      FlushPoints();
      break;
    default:
      break;
  }
}
