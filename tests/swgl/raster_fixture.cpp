/*
 * Provides the shared rasterizer test harness. SetUp installs 16 x 12 colour and depth buffers in
 * the global context, unbinds the texture, enables the colour key and selects the affine path.
 * TearDown nulls the context's pointers because the vectors they point into are freed with the
 * fixture. UseBuffers and BindTexture re-point the context at storage the fixture owns, so each
 * must run again after that storage is replaced. Coverage and ChangedPixels count a pixel as
 * changed only when its colour differs from kBackground, so a write of exactly kBackground stays
 * invisible.
 */
#include "raster_fixture.h"

#include <algorithm>

// Varyings fill the array from index 0. The slots after them keep the zeros from the {}
// initializer.
ClipVertex Vertex(int32_t x, int32_t y, int32_t z, int32_t w, std::initializer_list<int32_t> varyings) {
  ClipVertex vertex{x, y, z, w, {}};
  std::copy(varyings.begin(), varyings.end(), vertex.varyings);
  return vertex;
}

ClipVertex PixelVertex(int32_t x, int32_t y, int32_t z, std::initializer_list<int32_t> varyings) {
  // Multiplying by 16 turns a pixel index into 28.4 units: pixel (3, 2) becomes (48, 32). w is
  // kOne, which is 1.0.
  return Vertex(x * 16, y * 16, z, kOne, varyings);
}

void RasterFixture::SetUp() {
  // Runs first so the context has buffers and a clip rectangle before any other field is set.
  UseBuffers(16, 12);
  gSwrContext.texturePixels = nullptr;
  gSwrContext.textureWidth = 0;
  gSwrContext.textureHeight = 0;
  gSwrContext.colorKey = 0xF810;
  gSwrContext.colorKeyEnabled = 1;
  // Selects the affine path. Tests that want the span filler set this to 1 themselves.
  rasterizer.perspective = 0;
}

void RasterFixture::TearDown() {
  // The context is global, so without this, later code would see pointers into vectors freed with
  // this fixture.
  gSwrContext.colorBuffer = nullptr;
  gSwrContext.depthBuffer = nullptr;
  gSwrContext.texturePixels = nullptr;
}

void RasterFixture::UseBuffers(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  // New blocks of exactly the buffers' size, so that the address sanitizer
  // sees any access past them.
  colour_ = std::vector<uint16_t>(static_cast<size_t>(width) * height, kBackground);
  depth_ = std::vector<uint16_t>(static_cast<size_t>(width) * height, kFarthest);
  gSwrContext.colorBuffer = colour_.data();
  gSwrContext.depthBuffer = depth_.data();
  // The pitch equals the width, so row y starts at entry y * width, the same index Colour and
  // Depth use.
  gSwrContext.pitch = width;
  // The size is set before the clip rectangle because SetClipRect cuts the rectangle to the known
  // colour-buffer size.
  rasterizer.SetColorBufferSize(width, height);
  rasterizer.SetClipRect(0, 0, width, height);
}

void RasterFixture::BindTexture(std::vector<uint16_t> texels, int32_t width, int32_t height) {
  // texels_ owns the storage the context points into, so the texture stays valid until the next
  // BindTexture. The sizes are stored as given, even zero or negative, so tests can bind unusable
  // textures.
  texels_ = std::move(texels);
  gSwrContext.texturePixels = texels_.data();
  gSwrContext.textureWidth = width;
  gSwrContext.textureHeight = height;
}

void RasterFixture::Clear() {
  // Keeps the size and the context pointers and only resets the contents.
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

// The loops run over y then x, so the list is in row order, the order InRowOrder sorts to.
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
  // Each row gets a trailing newline as in Coverage, so Picture({"..", "#."}) gives "..\n#.\n".
  for (const char* row : rows) picture += std::string(row) + '\n';
  return picture;
}

const std::vector<uint16_t> kTexels8x8 = {
    0x0841, 0x277E, 0x46BB, 0x65F8, 0x8535, 0xA472, 0xC3AF, 0xE2EC, 0x0229, 0x2166, 0x40A3, 0x5FE0, 0x7F1D,
    0x9E5A, 0xBD97, 0xDCD4, 0xFC11, 0x1B4E, 0x3A8B, 0x59C8, 0x7905, 0x9842, 0xB77F, 0xD6BC, 0xF5F9, 0x1536,
    0x3473, 0x53B0, 0x72ED, 0x922A, 0xB167, 0xD0A4, 0xEFE1, 0x0F1E, 0x2E5B, 0x4D98, 0x6CD5, 0x8C12, 0xAB4F,
    0xCA8C, 0xE9C9, 0x0906, 0x2843, 0x4780, 0x66BD, 0x85FA, 0xA537, 0xC474, 0xE3B1, 0x02EE, 0x222B, 0x4168,
    0x60A5, 0x7FE2, 0x9F1F, 0xBE5C, 0xDD99, 0xFCD6, 0x1C13, 0x3B50, 0x5A8D, 0x79CA, 0x9907, 0xB844};

// Each set lists u, v, r, g, b and light in the field order of SharedVertexValues.
const SharedVertexValues kVertexValues[3] = {
    {0x1999, 0x3333, 0x10000, 0x4000, 0x8000, 255 << 16},
    {0xE666, 0x4CCC, 0x3333, 0x10000, 0xC000, 100 << 16},
    {0x6666, 0xF333, 0x9999, 0x1999, 0x10000, 20 << 16},
};

// Texture coordinates come first, then colour, then light, matching the order each kind's members
// read varyings.
std::vector<int32_t> KindVaryings(ShaderKind kind, const SharedVertexValues& s) {
  switch (kind) {
    case ShaderKind::Flat: return {};
    case ShaderKind::Lit: return {s.light};
    case ShaderKind::Color: return {s.r, s.g, s.b};
    case ShaderKind::ColorLit: return {s.r, s.g, s.b, s.light};
    case ShaderKind::Tex: return {s.u, s.v};
    case ShaderKind::TexLit: return {s.u, s.v, s.light};
    case ShaderKind::TexColor: return {s.u, s.v, s.r, s.g, s.b};
    case ShaderKind::TexColorLit: return {s.u, s.v, s.r, s.g, s.b, s.light};
  }
  // Reached only for a value outside the listed kinds.
  return {};
}

ClipVertex KindVertex(ShaderKind kind, int32_t x, int32_t y, int32_t z, int32_t w, const SharedVertexValues& values) {
  // Builds the vertex without varyings, then copies in the kind's list, which has up to six
  // entries.
  ClipVertex vertex = Vertex(x, y, z, w);
  const std::vector<int32_t> varyings = KindVaryings(kind, values);
  std::copy(varyings.begin(), varyings.end(), vertex.varyings);
  return vertex;
}
