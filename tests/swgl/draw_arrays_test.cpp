// Vertex arrays, batches and display lists: the float layouts, the index
// lists of each primitive mode, the shader choice with what it installs,
// and drawing onto a page through the whole software GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "swgl/swr_context.h"

namespace {

constexpr int32_t kOne = 0x10000;
constexpr uint16_t kFill = 0x1234;

using Rasterizer = swr::RasterizerSubdivAffine;
using Base = swr::RasterizerTemplateShaderBase;

// A page with the screen object's 2D view: one unit a pixel, y down.
class DrawArraysTest : public testing::Test {
 protected:
  void SetUp() override {
    InitSwrContext();
    SwrInit(colour_.data(), depth_.data(), 320);
    SwrSetColorBufferSize(320, 240);
    SwrCullFace(kSwrCullFront);
    SwrLoadIdentity();
    SwrSetDepthTest(0);
    SwrViewport(0, 0, 320, 240);
    SwrOrtho(0, 320, 240, 0, -1.0f, 1.0f);
  }

  uint16_t Pixel(int x, int y) const { return colour_[y * 320 + x]; }

  // Records one SwrDrawArrays into a fresh list and returns the list.
  const SwrBatch& Recorded(int32_t mode, int32_t count, const float* data, int32_t hasZ, int32_t hasNormals,
                           int32_t hasTexcoords, int32_t hasColours, int32_t hasColourSlot) {
    const int32_t list = SwrGenLists(1);
    SwrNewList(list);
    SwrDrawArrays(mode, count, data, hasZ, hasNormals, hasTexcoords, hasColours, hasColourSlot);
    SwrEndList();
    return gSwrContext.lists[list];
  }

  std::vector<uint16_t> colour_ = std::vector<uint16_t>(320 * 240, kFill);
  std::vector<uint16_t> depth_ = std::vector<uint16_t>(320 * 240, 0xFFFF);
};

// A red quad from (10, 10) to (50, 40) as x, y, u, v, r, g, b, a, listed
// counter-clockwise on the screen (drawn by the 2D view) or clockwise.
std::vector<float> RedQuad(bool counterClockwise) {
  const float corners[4][2] = {{10, 10}, {10, 40}, {50, 40}, {50, 10}};
  std::vector<float> floats;
  for (int i = 0; i < 4; ++i) {
    const float* corner = corners[counterClockwise ? i : (4 - i) % 4];
    floats.insert(floats.end(), {corner[0], corner[1], 0, 0, 1, 0, 0, 1});
  }
  return floats;
}

TEST_F(DrawArraysTest, PrimitiveModesMakeTriangleIndices) {
  struct Case {
    int32_t mode, count;
    std::vector<int32_t> indices;
  };
  const Case cases[] = {
      {4, 7, {0, 1, 2, 3, 4, 5}},  // the seventh vertex makes no triangle
      {6, 4, {0, 1, 2, 0, 2, 3}},
      {5, 5, {0, 1, 2, 2, 1, 3, 2, 3, 4}},
      {6, 2, {}},
      {1, 4, {}},  // not a triangle mode
      {6, -3, {}},
  };
  const std::vector<float> floats(7 * 4, 0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.count);
    const SwrBatch& list = Recorded(c.mode, c.count, floats.data(), 0, 0, 1, 0, 0);
    EXPECT_EQ(list.indices, c.indices);
    EXPECT_EQ(list.vertices.size(), static_cast<size_t>(std::max(c.count, 0)));
  }
}

TEST_F(DrawArraysTest, FloatLayouts) {
  struct Case {
    const char* name;
    int32_t hasZ, hasNormals, hasTexcoords, hasColours, hasColourSlot;
    std::vector<float> firstVertex;  // the second vertex starts with x = 9
    BatchVertex expected;
  };
  const int32_t h = kOne / 2;
  const Case cases[] = {
      {"texture coordinates only", 0, 0, 1, 0, 0, {1, 2, 0.25f, 0.5f},
       {kOne, 2 * kOne, 0, 0, 0, 0, kOne, kOne, kOne, kOne / 4, h}},
      {"colours skip the unused texture floats", 0, 0, 0, 1, 1, {1, 2, 7, 7, 0.5f, 0.25f, 1, 7},
       {kOne, 2 * kOne, 0, 0, 0, 0, h, kOne / 4, kOne, 0, 0}},
      {"a colour slot without colours is skipped", 0, 0, 1, 0, 1, {1, 2, 0.25f, 0.5f, 7, 7, 7, 7},
       {kOne, 2 * kOne, 0, 0, 0, 0, kOne, kOne, kOne, kOne / 4, h}},
      {"normals without z have two floats", 0, 1, 0, 0, 0, {1, 2, 0.5f, -1, 7, 7},
       {kOne, 2 * kOne, 0, h, -kOne, 0, kOne, kOne, kOne, 0, 0}},
      {"everything", 1, 1, 1, 1, 1, {1, 2, 3, 0, 0, 1, 0.25f, 0.5f, 0.5f, 0, 1, 7},
       {kOne, 2 * kOne, 3 * kOne, 0, 0, kOne, h, 0, kOne, kOne / 4, h}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> floats = c.firstVertex;
    std::vector<float> second(c.firstVertex.size(), 0.0f);
    second[0] = 9;
    floats.insert(floats.end(), second.begin(), second.end());
    const SwrBatch& list = Recorded(4, 2, floats.data(), c.hasZ, c.hasNormals, c.hasTexcoords, c.hasColours,
                                    c.hasColourSlot);
    ASSERT_EQ(list.vertices.size(), 2u);
    const BatchVertex& v = list.vertices[0];
    const BatchVertex& e = c.expected;
    EXPECT_EQ((std::vector<int32_t>{v.x, v.y, v.z, v.nx, v.ny, v.nz, v.r, v.g, v.b, v.u, v.v}),
              (std::vector<int32_t>{e.x, e.y, e.z, e.nx, e.ny, e.nz, e.r, e.g, e.b, e.u, e.v}));
    EXPECT_EQ(list.vertices[1].x, 9 * kOne);
    EXPECT_EQ(list.hasNormals, c.hasNormals);
    EXPECT_EQ(list.hasTexcoords, c.hasTexcoords);
    EXPECT_EQ(list.hasColours, c.hasColours);
  }
}

TEST_F(DrawArraysTest, ShaderChoiceInstallsOneKindEverywhere) {
  struct Member {
    GeometryPipeline::DrawIndexedMember pipeline;
    int32_t varyings;
    Rasterizer::TriangleMember triangle[2];
    Base::LineMember line[2];
    Base::PointMember point[2];
  };
  // By kind number; [0] without depth test, [1] with it.
  const Member members[] = {
      {&GeometryPipeline::DrawIndexedFlat, 0, {&Rasterizer::DrawTriangleFlatNoZ, &Rasterizer::DrawTriangleFlatZ},
       {&Base::DrawLineFlatNoZ, &Base::DrawLineFlatZ}, {&Base::DrawPointFlatNoZ, &Base::DrawPointFlatZ}},
      {&GeometryPipeline::DrawIndexedLit, 1, {&Rasterizer::DrawTriangleLitNoZ, &Rasterizer::DrawTriangleLitZ},
       {&Base::DrawLineLitNoZ, &Base::DrawLineLitZ}, {&Base::DrawPointLitNoZ, &Base::DrawPointLitZ}},
      {&GeometryPipeline::DrawIndexedColor, 3, {&Rasterizer::DrawTriangleColorNoZ, &Rasterizer::DrawTriangleColorZ},
       {&Base::DrawLineColorNoZ, &Base::DrawLineColorZ}, {&Base::DrawPointColorNoZ, &Base::DrawPointColorZ}},
      {&GeometryPipeline::DrawIndexedColorLit, 4,
       {&Rasterizer::DrawTriangleColorLitNoZ, &Rasterizer::DrawTriangleColorLitZ},
       {&Base::DrawLineColorLitNoZ, &Base::DrawLineColorLitZ},
       {&Base::DrawPointColorLitNoZ, &Base::DrawPointColorLitZ}},
      {&GeometryPipeline::DrawIndexedTex, 2, {&Rasterizer::DrawTriangleTexNoZ, &Rasterizer::DrawTriangleTexZ},
       {&Base::DrawLineTexNoZ, &Base::DrawLineTexZ}, {&Base::DrawPointTexNoZ, &Base::DrawPointTexZ}},
      {&GeometryPipeline::DrawIndexedTexLit, 3, {&Rasterizer::DrawTriangleTexLitNoZ, &Rasterizer::DrawTriangleTexLitZ},
       {&Base::DrawLineTexLitNoZ, &Base::DrawLineTexLitZ}, {&Base::DrawPointTexLitNoZ, &Base::DrawPointTexLitZ}},
      {&GeometryPipeline::DrawIndexedTexColor, 5,
       {&Rasterizer::DrawTriangleTexColorNoZ, &Rasterizer::DrawTriangleTexColorZ},
       {&Base::DrawLineTexColorNoZ, &Base::DrawLineTexColorZ},
       {&Base::DrawPointTexColorNoZ, &Base::DrawPointTexColorZ}},
      {&GeometryPipeline::DrawIndexedTexColorLit, 6,
       {&Rasterizer::DrawTriangleTexColorLitNoZ, &Rasterizer::DrawTriangleTexColorLitZ},
       {&Base::DrawLineTexColorLitNoZ, &Base::DrawLineTexColorLitZ},
       {&Base::DrawPointTexColorLitNoZ, &Base::DrawPointTexColorLitZ}},
  };
  const uint16_t texels[4] = {};
  struct Case {
    int32_t hasTexcoords, hasColours, hasNormals;
    int32_t textureWidth;  // 0: no texture bound
    int32_t lighting;
    ShaderKind expected;
  };
  const Case cases[] = {
      {0, 0, 0, 2, 0, ShaderKind::Flat},        {0, 0, 1, 2, 1, ShaderKind::Lit},
      {0, 1, 0, 2, 0, ShaderKind::Color},       {0, 1, 1, 2, 1, ShaderKind::ColorLit},
      {1, 0, 0, 2, 0, ShaderKind::Tex},         {1, 0, 1, 2, 1, ShaderKind::TexLit},
      {1, 1, 0, 2, 0, ShaderKind::TexColor},    {1, 1, 1, 2, 1, ShaderKind::TexColorLit},
      // Normals do nothing while lighting is off.
      {1, 1, 1, 2, 0, ShaderKind::TexColor},    {0, 0, 1, 2, 0, ShaderKind::Flat},
      // Texture coordinates without a usable texture draw untextured.
      {1, 1, 0, 0, 0, ShaderKind::Color},       {1, 0, 0, -1, 0, ShaderKind::Flat},
  };
  for (const Case& c : cases) {
    for (int32_t depthTest = 0; depthTest < 2; ++depthTest) {
      SCOPED_TRACE(testing::Message() << c.hasTexcoords << c.hasColours << c.hasNormals << " texture "
                                      << c.textureWidth << " lighting " << c.lighting << " depth " << depthTest);
      SwrBindTexture(c.textureWidth != 0 ? texels : nullptr, c.textureWidth, 2);
      gSwrContext.lightingEnabled = c.lighting;
      SwrSetDepthTest(depthTest);
      SwrBatch batch;
      batch.vertices.resize(3);
      batch.indices = {0, 1, 2};
      batch.hasTexcoords = c.hasTexcoords;
      batch.hasColours = c.hasColours;
      batch.hasNormals = c.hasNormals;
      EXPECT_EQ(batch.ChooseShaderKind(), c.expected);
      batch.Flush();
      const Member& m = members[static_cast<int32_t>(c.expected)];
      const Rasterizer& r = gSwrContext.rasterizer;
      EXPECT_TRUE(gSwrContext.pipeline.drawIndexed == m.pipeline);
      EXPECT_EQ(r.varyingCount, m.varyings);
      EXPECT_TRUE(r.drawTriangleFn == m.triangle[depthTest]);
      EXPECT_TRUE(r.drawLineFn == m.line[depthTest]);
      EXPECT_TRUE(r.drawPointFn == m.point[depthTest]);
    }
  }
}

TEST_F(DrawArraysTest, FansDrawOnThePageInTheirWinding) {
  const std::vector<float> quad = RedQuad(true);
  SwrDrawArrays(6, 4, quad.data(), 0, 0, 0, 1, 1);
  EXPECT_EQ(Pixel(30, 25), 0xF800);
  EXPECT_EQ(Pixel(12, 12), 0xF800);
  EXPECT_EQ(Pixel(48, 38), 0xF800);
  EXPECT_EQ(Pixel(5, 25), kFill);
  EXPECT_EQ(Pixel(55, 25), kFill);
  EXPECT_EQ(Pixel(30, 45), kFill);
  EXPECT_EQ(depth_[25 * 320 + 30], 0xFFFF);  // no depth test, no depth write

  // Clockwise on the screen: culled by the 2D view.
  std::fill(colour_.begin(), colour_.end(), kFill);
  const std::vector<float> turned = RedQuad(false);
  SwrDrawArrays(6, 4, turned.data(), 0, 0, 0, 1, 1);
  EXPECT_EQ(Pixel(30, 25), kFill);

  // With the depth test the depth is written: z 0 is the middle of the
  // depth range, 0x1FFFFFFF, of which the high 16 bits are stored.
  SwrSetDepthTest(1);
  SwrDrawArrays(6, 4, quad.data(), 0, 0, 0, 1, 1);
  EXPECT_EQ(Pixel(30, 25), 0xF800);
  EXPECT_EQ(depth_[25 * 320 + 30], 0x1FFF);
}

TEST_F(DrawArraysTest, DisplayListsRecordAndDrawWhenCalled) {
  const std::vector<float> quad = RedQuad(true);
  const int32_t list = SwrGenLists(2) + 1;
  SwrNewList(list);
  SwrDrawArrays(6, 4, quad.data(), 0, 0, 0, 1, 1);
  SwrEndList();
  EXPECT_EQ(Pixel(30, 25), kFill);  // recorded, not drawn
  // A list starts with no storage: its index array grows with its vertices.
  EXPECT_EQ(gSwrContext.lists[list].indices, (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
  SwrCallLists(list, 1);
  EXPECT_EQ(Pixel(30, 25), 0xF800);

  // Recording again keeps only the second call's primitives: now white.
  std::vector<float> white = quad;
  for (size_t i = 0; i < white.size(); i += 8) std::fill(white.begin() + i + 4, white.begin() + i + 7, 1.0f);
  SwrNewList(list);
  SwrDrawArrays(6, 3, white.data(), 0, 0, 0, 1, 1);
  SwrDrawArrays(6, 4, white.data(), 0, 0, 0, 1, 1);
  SwrEndList();
  SwrCallLists(list - 1, 2);  // the empty list first, then this one
  EXPECT_EQ(Pixel(30, 25), 0xFFFF);
  EXPECT_EQ(gSwrContext.lists[list].indices.size(), 6u);
}

// Without the colour buffer nothing is drawn; without the depth buffer
// only a batch that tests depth is stopped.
TEST_F(DrawArraysTest, AMissingBufferStopsOnlyTheBatchesThatNeedIt) {
  const std::vector<float> quad = RedQuad(true);
  SwrSetRenderTarget(nullptr, depth_.data());
  SwrDrawArrays(6, 4, quad.data(), 0, 0, 0, 1, 1);
  SwrSetRenderTarget(colour_.data(), nullptr);
  SwrSetDepthTest(1);
  SwrDrawArrays(6, 4, quad.data(), 0, 0, 0, 1, 1);
  EXPECT_TRUE(gSwrContext.rasterizer.drawTriangleFn == nullptr);  // nothing even installed
  EXPECT_EQ(Pixel(30, 25), kFill);
  SwrSetDepthTest(0);
  SwrDrawArrays(6, 4, quad.data(), 0, 0, 0, 1, 1);
  EXPECT_EQ(Pixel(30, 25), 0xF800);
  EXPECT_EQ(depth_[25 * 320 + 30], 0xFFFF);
}

TEST_F(DrawArraysTest, ANegativeCountReadsNoFloatsAndDrawsNothing) {
  SwrDrawArrays(6, -4, nullptr, 0, 0, 0, 1, 1);
  EXPECT_EQ(Pixel(30, 25), kFill);
  EXPECT_TRUE(gSwrContext.rasterizer.drawTriangleFn == nullptr);
}

TEST_F(DrawArraysTest, IndicesShortOfATriangleAreLeft) {
  const std::vector<float> quad = RedQuad(true);
  SwrBatch batch = Recorded(6, 4, quad.data(), 0, 0, 0, 1, 1);
  batch.indices.push_back(1);  // a seventh index
  batch.Flush();
  EXPECT_EQ(Pixel(30, 25), 0xF800);
  EXPECT_EQ(Pixel(12, 12), 0xF800);
  EXPECT_EQ(Pixel(48, 38), 0xF800);
}

// A triangle whose edge from A to B meets the plane z >= -w with the
// distances 2 and 0: the reciprocal of 2 - 0 wraps to -2^31, and a
// fraction of -1 would put the new vertex at 2A - B and draw far outside
// the triangle. SwrPerspective with near = far leaves the identity, so
// the vertices are their own clip coordinates.
TEST_F(DrawArraysTest, ClippingDrawsOnlyInsideTheTriangleWhenAFractionWraps) {
  SwrPerspective(60, 1, 1, 1);
  const float behind = -1.0f - 1.0f / 65536;  // z + w = -2^-16: outside by one unit
  const float inside = -1.0f + 1.0f / 32768;  // z + w = 2^-15: inside by two units
  // C (0.5, -0.5), A (-0.5, 0), B (0.5, 0.5); B lies on the plane. The
  // unclipped triangle has C on the plane too.
  const std::vector<float> clipped = {0.5f, -0.5f, behind, 0, 0, -0.5f, 0, inside, 0, 0, 0.5f, 0.5f, -1, 0, 0};
  std::vector<float> whole = clipped;
  whole[2] = -1;
  const auto drawnPixels = [this](const std::vector<float>& corners, int32_t cull) {
    std::fill(colour_.begin(), colour_.end(), kFill);
    SwrCullFace(cull);
    SwrDrawArrays(4, 3, corners.data(), 1, 0, 0, 0, 0);
    std::vector<bool> drawn(colour_.size());
    for (size_t i = 0; i < colour_.size(); ++i) drawn[i] = colour_[i] != kFill;
    return drawn;
  };
  const auto count = [](const std::vector<bool>& drawn) { return std::count(drawn.begin(), drawn.end(), true); };

  const std::vector<bool> wholeDrawn = drawnPixels(whole, 0);
  EXPECT_EQ(count(wholeDrawn), 9560);
  // Kept by culling: only pixels of the whole triangle. The edge C-A is
  // cut 5/16 of the way from C and the edge A-B at A itself, so about
  // 11/16 of the triangle remain.
  for (int32_t cull : {0, kSwrCullBack}) {
    SCOPED_TRACE(cull);
    const std::vector<bool> drawn = drawnPixels(clipped, cull);
    int64_t outside = 0;
    for (size_t i = 0; i < drawn.size(); ++i) outside += drawn[i] && !wholeDrawn[i] ? 1 : 0;
    EXPECT_EQ(outside, 0);
    EXPECT_NEAR(count(drawn), 11 * 9560 / 16, 200);
  }
  // Culled, as the whole triangle is: nothing at all.
  EXPECT_EQ(count(drawnPixels(whole, kSwrCullFront)), 0);
  EXPECT_EQ(count(drawnPixels(clipped, kSwrCullFront)), 0);
}

}  // namespace
