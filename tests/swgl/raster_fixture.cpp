#include "raster_fixture.h"

#include <algorithm>

ClipVertex Vertex(int32_t x, int32_t y, int32_t z, int32_t w, std::initializer_list<int32_t> varyings) {
  ClipVertex vertex{x, y, z, w, {}};
  std::copy(varyings.begin(), varyings.end(), vertex.varyings);
  return vertex;
}

ClipVertex PixelVertex(int32_t x, int32_t y, int32_t z, std::initializer_list<int32_t> varyings) {
  return Vertex(x * 16, y * 16, z, kOne, varyings);
}

void RasterFixture::SetUp() {
  UseBuffers(16, 12);
  gSwrContext.texturePixels = nullptr;
  gSwrContext.textureWidth = 0;
  gSwrContext.textureHeight = 0;
  gSwrContext.colorKey = 0xF810;
  gSwrContext.colorKeyEnabled = 1;
  rasterizer.perspective = 0;
}

void RasterFixture::TearDown() {
  gSwrContext.colorBuffer = nullptr;
  gSwrContext.depthBuffer = nullptr;
  gSwrContext.texturePixels = nullptr;
}

void RasterFixture::UseBuffers(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  colour_.assign(static_cast<size_t>(width) * height, kBackground);
  depth_.assign(static_cast<size_t>(width) * height, kFarthest);
  gSwrContext.colorBuffer = colour_.data();
  gSwrContext.depthBuffer = depth_.data();
  gSwrContext.pitch = width;
  rasterizer.SetColorBufferSize(width, height);
  rasterizer.SetClipRect(0, 0, width, height);
}

void RasterFixture::BindTexture(std::vector<uint16_t> texels, int32_t width, int32_t height) {
  texels_ = std::move(texels);
  gSwrContext.texturePixels = texels_.data();
  gSwrContext.textureWidth = width;
  gSwrContext.textureHeight = height;
}

void RasterFixture::Clear() {
  std::fill(colour_.begin(), colour_.end(), kBackground);
  std::fill(depth_.begin(), depth_.end(), kFarthest);
}

std::string RasterFixture::Coverage() const {
  std::string picture;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) picture += Colour(x, y) != kBackground ? '#' : '.';
    picture += '\n';
  }
  return picture;
}

std::vector<std::pair<int32_t, int32_t>> RasterFixture::ChangedPixels() const {
  std::vector<std::pair<int32_t, int32_t>> pixels;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      if (Colour(x, y) != kBackground) pixels.emplace_back(x, y);
    }
  }
  return pixels;
}

std::string Picture(std::initializer_list<const char*> rows) {
  std::string picture;
  for (const char* row : rows) picture += std::string(row) + '\n';
  return picture;
}
