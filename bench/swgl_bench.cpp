// The rasterizer's triangle members against a plain scalar depth-tested
// fill of the same triangles: right triangles with legs of 16, 20 and 100
// pixels at fixed pseudo-random places on a 320 x 240 RGB565 page with a
// 16-bit depth buffer, depth test on, affine path.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "swgl/raster/rasterizer.h"
#include "swgl/swr_context.h"

namespace {

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 240;
constexpr int32_t kTriangleCount = 64;
constexpr int32_t kZTop = 0x30000000;    // z at the right-angle corner
constexpr int32_t kZRight = 0x34000000;  // at the end of the horizontal leg
constexpr int32_t kZDown = 0x38000000;   // at the end of the vertical leg

struct Corner {
  int32_t x, y;
};

struct Page {
  Page() : colour(kWidth * kHeight, 0), depth(kWidth * kHeight, 0xFFFF), texture(256 * 256) {
    for (size_t i = 0; i < texture.size(); ++i) texture[i] = static_cast<uint16_t>(i * 0x9E37 + 0x1234);
    gSwrContext.colorBuffer = colour.data();
    gSwrContext.depthBuffer = depth.data();
    gSwrContext.pitch = kWidth;
    gSwrContext.texturePixels = texture.data();
    gSwrContext.textureWidth = 256;
    gSwrContext.textureHeight = 256;
    gSwrContext.colorKey = 0xF810;
    gSwrContext.colorKeyEnabled = 1;
    rasterizer.perspective = 0;
    rasterizer.SetColorBufferSize(kWidth, kHeight);
    rasterizer.SetClipRect(0, 0, kWidth, kHeight);
  }
  std::vector<uint16_t> colour;
  std::vector<uint16_t> depth;
  std::vector<uint16_t> texture;
  swr::RasterizerSubdivAffine rasterizer;
};

// The same places every run: a small linear congruential sequence.
std::vector<Corner> Corners(int32_t leg) {
  std::vector<Corner> corners;
  uint32_t seed = 12345;
  const auto next = [&seed](int32_t range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(range));
  };
  for (int32_t i = 0; i < kTriangleCount; ++i) {
    const int32_t x = next(kWidth - leg);
    corners.push_back({x, next(kHeight - leg)});
  }
  return corners;
}

// The triangle (x, y), (x, y + leg), (x + leg, y) in 28.4, in the winding
// that is drawn, with texture coordinates across the whole texture.
void DrawTriangles(benchmark::State& state, swr::RasterizerSubdivAffine::TriangleMember member) {
  Page page;
  const int32_t leg = static_cast<int32_t>(state.range(0));
  const std::vector<Corner> corners = Corners(leg);
  std::vector<ClipVertex> vertices;
  for (const Corner& c : corners) {
    vertices.push_back({c.x * 16, c.y * 16, kZTop, 0x10000, {0, 0}});
    vertices.push_back({c.x * 16, (c.y + leg) * 16, kZDown, 0x10000, {0, 0x10000}});
    vertices.push_back({(c.x + leg) * 16, c.y * 16, kZRight, 0x10000, {0x10000, 0}});
  }
  for (auto _ : state) {
    for (size_t i = 0; i < vertices.size(); i += 3) (page.rasterizer.*member)(&vertices[i], &vertices[i + 1], &vertices[i + 2]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTriangleCount);
}

void BM_TriangleFlatZ(benchmark::State& state) { DrawTriangles(state, &swr::RasterizerSubdivAffine::DrawTriangleFlatZ); }
BENCHMARK(BM_TriangleFlatZ)->Arg(16)->Arg(20)->Arg(100);

void BM_TriangleTexZ(benchmark::State& state) { DrawTriangles(state, &swr::RasterizerSubdivAffine::DrawTriangleTexZ); }
BENCHMARK(BM_TriangleTexZ)->Arg(16)->Arg(20)->Arg(100);

// The reference: the same triangles' rows filled by a plain loop. Row j
// of a triangle holds leg - j pixels; z starts each row on the left leg
// and steps by the same amount along every row.
void BM_PlainFillZ(benchmark::State& state) {
  Page page;
  const int32_t leg = static_cast<int32_t>(state.range(0));
  const std::vector<Corner> corners = Corners(leg);
  const int32_t zStepX = (kZRight - kZTop) / leg;
  const int32_t zStepY = (kZDown - kZTop) / leg;
  for (auto _ : state) {
    for (const Corner& c : corners) {
      for (int32_t j = 0; j < leg; ++j) {
        uint16_t* colour = &page.colour[(c.y + j) * kWidth + c.x];
        uint16_t* depth = &page.depth[(c.y + j) * kWidth + c.x];
        uint32_t z = static_cast<uint32_t>(kZTop + j * zStepY);
        for (int32_t i = 0; i < leg - j; ++i) {
          if (depth[i] >= (z >> 16)) {
            depth[i] = static_cast<uint16_t>(z >> 16);
            colour[i] = 0xFFFF;
          }
          z += static_cast<uint32_t>(zStepX);
        }
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTriangleCount);
}
BENCHMARK(BM_PlainFillZ)->Arg(16)->Arg(20)->Arg(100);

}  // namespace
