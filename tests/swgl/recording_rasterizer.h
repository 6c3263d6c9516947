// A rasterizer that draws nothing and keeps what the geometry pipeline
// hands it, with the clip slot each vertex came from.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "swgl/raster/rasterizer.h"

struct HandedVertex {
  ClipVertex vertex;
  const ClipVertex* slot;  // where it stood in the pipeline during the call
};

class RecordingRasterizer : public swr::IRasterizer {
 public:
  int32_t GetVaryingCount() override { return varyingCount; }
  void SetClipRect(int32_t, int32_t, int32_t, int32_t) override {}
  void DrawTriangle(const ClipVertex* a, const ClipVertex* b, const ClipVertex* c) override {
    triangles.push_back({HandedVertex{*a, a}, HandedVertex{*b, b}, HandedVertex{*c, c}});
  }
  void DrawLine(const ClipVertex* a, const ClipVertex* b) override {
    lines.push_back({HandedVertex{*a, a}, HandedVertex{*b, b}});
  }
  void DrawPoint(const ClipVertex* v) override { points.push_back(HandedVertex{*v, v}); }

  int32_t varyingCount = 0;
  std::vector<std::array<HandedVertex, 3>> triangles;
  std::vector<std::array<HandedVertex, 2>> lines;
  std::vector<HandedVertex> points;
};

// x, y, z and w of a clip vertex, for comparing.
inline std::array<int32_t, 4> Position(const ClipVertex& v) { return {v.x, v.y, v.z, v.w}; }
