// What the rasterizer tests share: a small colour and depth buffer
// installed in the software GL's context, a rasterizer clipped to it, a
// texture, and readers that show which pixels a primitive changed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "swgl/raster/rasterizer.h"
#include "swgl/raster/span_edge.h"
#include "swgl/swr_context.h"

constexpr uint16_t kBackground = 0x1111;
constexpr uint16_t kFarthest = 0xFFFF;
constexpr int32_t kOne = 0x10000;

// A vertex at 28.4 position (x, y) with depth value z, clip w and varyings.
ClipVertex Vertex(int32_t x, int32_t y, int32_t z = 0, int32_t w = kOne, std::initializer_list<int32_t> varyings = {});
// A vertex at the sample point of pixel (x, y).
ClipVertex PixelVertex(int32_t x, int32_t y, int32_t z = 0, std::initializer_list<int32_t> varyings = {});

class RasterFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // New buffers of exactly width x height entries (pitch = width),
  // cleared, with the clip rectangle covering them.
  void UseBuffers(int32_t width, int32_t height);
  // A width x height texture bound in the context.
  void BindTexture(std::vector<uint16_t> texels, int32_t width, int32_t height);
  void Clear();

  uint16_t Colour(int32_t x, int32_t y) const { return colour_[y * width_ + x]; }
  uint16_t Depth(int32_t x, int32_t y) const { return depth_[y * width_ + x]; }
  void SetDepth(int32_t x, int32_t y, uint16_t value) { depth_[y * width_ + x] = value; }
  // One line per row, '#' for every pixel whose colour changed, '.' else.
  std::string Coverage() const;
  // The changed pixels as (x, y) in row order.
  std::vector<std::pair<int32_t, int32_t>> ChangedPixels() const;

  swr::RasterizerSubdivAffine rasterizer;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint16_t> colour_;
  std::vector<uint16_t> depth_;
  std::vector<uint16_t> texels_;
};

// An 8 x 8 texture without a key-coloured texel, and three sets of vertex
// values that the tests of every kind share.
extern const std::vector<uint16_t> kTexels8x8;
struct SharedVertexValues {
  int32_t u, v, r, g, b, light;
};
extern const SharedVertexValues kVertexValues[3];
// The varyings of a kind, in its order, from one set.
std::vector<int32_t> KindVaryings(ShaderKind kind, const SharedVertexValues& values);
// A vertex with the varyings of a kind from one set.
ClipVertex KindVertex(ShaderKind kind, int32_t x, int32_t y, int32_t z, int32_t w, const SharedVertexValues& values);

// Coverage() rows joined, for writing expected pictures one row a string.
std::string Picture(std::initializer_list<const char*> rows);
