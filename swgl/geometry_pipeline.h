// The stage between the batches and the rasterizer. It reads indexed batch
// vertices from stream 0, transforms each once into clip space with the
// context's combined matrix, computes the installed shader kind's
// varyings, and collects clip vertices and indices until a whole number of
// primitives is pending (32 triangles, 32 lines or 32 points) or the call
// ends. Then it clips them against the six planes of the view volume,
// projects them to 28.4 screen positions and 16.16 depth, culls triangles
// by their winding and hands each survivor to the rasterizer.
#pragma once

#include <cstdint>

#include "swgl/raster/clip_vertex.h"
#include "swgl/raster/rasterizer.h"
#include "swgl/raster/shader_kind.h"

struct VertexStream {
  int32_t stride = 0;  // bytes from one vertex to the next
  const void* data = nullptr;
};

class GeometryPipeline {
 public:
  using DrawIndexedMember = void (GeometryPipeline::*)(int32_t count, const int32_t* indexList);

  static constexpr int32_t kStreams = 8;
  // A flush starts with at most 96 transformed vertices (32 triangles);
  // clipping adds at most two per plane to each triangle.
  static constexpr int32_t kClipSlots = 480;
  // Clipped against six planes a triangle becomes a polygon of up to 15
  // vertices (a vertex lying on a plane adds two and removes none): its
  // fan adds up to 12 triangles behind the 32 pending ones.
  static constexpr int32_t kMaxPolygonVertices = 15;
  static constexpr int32_t kMaxIndices = 96 + 32 * (kMaxPolygonVertices - 3) * 3;

  enum Mode : int32_t { kTriangles = 0, kLines = 1, kPoints = 2 };
  // cullMode values: which winding is dropped.
  static constexpr int32_t kCullNone = 0;
  static constexpr int32_t kCullPositive = 1;
  static constexpr int32_t kCullNonPositive = 2;

  explicit GeometryPipeline(swr::IRasterizer* target);

  void SetStream(int32_t i, int32_t stride, const void* data);
  void SetViewport(int32_t x, int32_t y, int32_t w, int32_t h);
  void SetDepthRange(int32_t zNear, int32_t zFar);
  void SetCullMode(int32_t cull) { cullMode = cull; }
  // Installs the DrawIndexed member of a kind.
  void SetShader(ShaderKind kind);

  // Draw count indices as triangles, lines or points through the
  // installed DrawIndexed member; nothing when none is installed.
  void DrawTriangles(int32_t count, const int32_t* indexList);
  void DrawLines(int32_t count, const int32_t* indexList);
  void DrawPoints(int32_t count, const int32_t* indexList);

  void DrawIndexedFlat(int32_t count, const int32_t* indexList);
  void DrawIndexedLit(int32_t count, const int32_t* indexList);
  void DrawIndexedColor(int32_t count, const int32_t* indexList);
  void DrawIndexedColorLit(int32_t count, const int32_t* indexList);
  void DrawIndexedTex(int32_t count, const int32_t* indexList);
  void DrawIndexedTexLit(int32_t count, const int32_t* indexList);
  void DrawIndexedTexColor(int32_t count, const int32_t* indexList);
  void DrawIndexedTexColorLit(int32_t count, const int32_t* indexList);

  // The next free clip slot.
  ClipVertex* AllocClipVertex();
  // Appends a slot to the pending primitives and flushes them when a whole
  // batch of primitives is pending; 1 when it flushed, else 0.
  int32_t AddIndex(int32_t slot);
  // Clips, projects and draws everything pending, then empties the stage.
  void Flush();
  void FlushTriangles();
  void FlushLines();
  void FlushPoints();

  // The clipping steps: pending primitives outside a plane are cut, their
  // index entries -1 when nothing of them is left.
  void ClipTriangles();
  void ClipLines();
  void ClipPoints();
  // Appends the vertex at 8.24 fraction t from slot `from` toward slot
  // `to`; its slot, or -1 when every slot is taken.
  int32_t NewClipVertex(int32_t t, int32_t from, int32_t to);
  // Divides the pending vertices by w and maps them to the viewport.
  void Project();

  VertexStream streams[kStreams];
  DrawIndexedMember drawIndexed = nullptr;
  int32_t mode = kTriangles;
  ClipVertex clipVertices[kClipSlots] = {};
  int32_t clipCount = 0;
  int32_t indices[kMaxIndices] = {};  // slots of clipVertices; -1 for a dropped primitive
  int32_t indexCount = 0;
  int32_t viewportCentreX = 0;  // 16.16 pixels
  int32_t viewportCentreY = 0;
  int32_t viewportHalfWidth = 0;  // whole pixels
  int32_t viewportHalfHeight = 0;
  int32_t depthHalfRange = 0x1FFFFFFF;
  int32_t depthCentre = 0x1FFFFFFF;
  int32_t cullMode = kCullNonPositive;
  swr::IRasterizer* rasterizer;

 private:
  template <ShaderKind kKind>
  void DrawIndexedAs(int32_t count, const int32_t* indexList);
  void DrawPrimitives(Mode primitiveMode, int32_t count, const int32_t* indexList);
  // The rasterizer's varying count, within the six a clip vertex holds.
  int32_t VaryingCountInReach();
  // Clips one triangle's polygon against the planes in `planes`; its
  // vertex count, 0 when nothing of it is left. A polygon that would pass
  // its room or the clip slots is dropped.
  int32_t ClipPolygon(int32_t* polygon, uint32_t planes);
};
