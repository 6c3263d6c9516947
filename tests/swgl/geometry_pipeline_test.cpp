// The geometry pipeline against a rasterizer that only records: clipping
// against each plane with its exact new vertices, projection to 28.4 and
// depth, culling, the vertex cache and the flush thresholds. Expected
// values were worked out by hand or with a separate model of the steps.
#include "swgl/geometry_pipeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "swgl/swr_context.h"
#include "tests/swgl/recording_rasterizer.h"

namespace {

constexpr int32_t kOne = 0x10000;

ClipVertex At(int32_t x, int32_t y, int32_t z, int32_t w, int32_t varying0 = 0) {
  ClipVertex v{};
  v.x = x;
  v.y = y;
  v.z = z;
  v.w = w;
  v.varyings[0] = varying0;
  return v;
}

BatchVertex Vertex(int32_t x, int32_t y, int32_t z) {
  BatchVertex v{};
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}

class PipelineTest : public testing::Test {
 protected:
  void SetUp() override {
    InitSwrContext();
    gSwrContext.combined = SwrIdentityMatrix();
    pipeline_->SetViewport(0, 0, 320, 240);
    pipeline_->SetCullMode(GeometryPipeline::kCullNone);
  }

  // The stage as a flush finds it: these clip vertices and primitives.
  void Pending(GeometryPipeline::Mode mode, const std::vector<ClipVertex>& vertices,
               const std::vector<int32_t>& indices) {
    GeometryPipeline& p = *pipeline_;
    p.mode = mode;
    p.clipCount = static_cast<int32_t>(vertices.size());
    std::copy(vertices.begin(), vertices.end(), p.clipVertices);
    p.indexCount = static_cast<int32_t>(indices.size());
    std::copy(indices.begin(), indices.end(), p.indices);
  }

  std::vector<int32_t> PendingIndices() const {
    return std::vector<int32_t>(pipeline_->indices, pipeline_->indices + pipeline_->indexCount);
  }

  int32_t SlotOf(const HandedVertex& handed) const {
    return static_cast<int32_t>(handed.slot - pipeline_->clipVertices);
  }

  RecordingRasterizer raster_;
  std::unique_ptr<GeometryPipeline> pipeline_ = std::make_unique<GeometryPipeline>(&raster_);
};

TEST_F(PipelineTest, TriangleOutsideOnePlaneBecomesAQuadWithExactNewVertices) {
  // Vertex A lies 2.0 out along the plane's axis, B and C at +-0.5 on the
  // next axis: both cut edges meet the plane half-way, at 1.0 on the axis
  // and +-0.25 on the next one, and the varying halves.
  for (int plane = 0; plane < 6; ++plane) {
    SCOPED_TRACE(plane);
    const int axis = plane / 2;
    const int32_t sign = plane % 2 == 0 ? 1 : -1;
    const auto point = [axis](int32_t onAxis, int32_t onNext, int32_t varying) {
      int32_t xyz[3] = {0, 0, 0};
      xyz[axis] = onAxis;
      xyz[(axis + 1) % 3] = onNext;
      return At(xyz[0], xyz[1], xyz[2], kOne, varying);
    };
    raster_.varyingCount = 1;
    Pending(GeometryPipeline::kTriangles,
            {point(2 * sign * kOne, 0, kOne), point(0, kOne / 2, 0), point(0, -kOne / 2, 0)}, {0, 1, 2});
    pipeline_->ClipTriangles();
    EXPECT_EQ(PendingIndices(), (std::vector<int32_t>{3, 1, 2, 3, 2, 4}));
    ASSERT_EQ(pipeline_->clipCount, 5);
    EXPECT_EQ(Position(pipeline_->clipVertices[3]), Position(point(sign * kOne, kOne / 4, 0)));
    EXPECT_EQ(Position(pipeline_->clipVertices[4]), Position(point(sign * kOne, -kOne / 4, 0)));
    EXPECT_EQ(pipeline_->clipVertices[3].varyings[0], kOne / 2);
    EXPECT_EQ(pipeline_->clipVertices[4].varyings[0], kOne / 2);
  }
}

TEST_F(PipelineTest, EdgeFractionsAreTruncated8Point24Values) {
  // A at x = 3.0: the fraction toward B is 2/3, 0xAAAA00 in 8.24 through
  // the reciprocal of -3.0 (-21845), so the cut lands just past x = 1.0.
  Pending(GeometryPipeline::kTriangles, {At(3 * kOne, 0, 0, kOne), At(0, 0, 0, kOne), At(0, kOne, 0, kOne)}, {0, 1, 2});
  pipeline_->ClipTriangles();
  EXPECT_EQ(PendingIndices(), (std::vector<int32_t>{3, 1, 2, 3, 2, 4}));
  EXPECT_EQ(Position(pipeline_->clipVertices[3]), (std::array<int32_t, 4>{65538, 0, 0, kOne}));
  EXPECT_EQ(Position(pipeline_->clipVertices[4]), (std::array<int32_t, 4>{65538, 43690, 0, kOne}));
}

TEST_F(PipelineTest, AFractionBelowZeroPutsTheNewVertexOnItsEnd) {
  // The edge from A (distance 2 to z >= -w) to B (distance 0): 2 - 0 has
  // the reciprocal -2^31, so the fraction comes out -1 and counts as 0.
  // The edge from C (distance -1) to A is cut at 5/16 from C, 0x500000
  // through the reciprocal of -3 units, which is coarse for so small a
  // difference.
  const ClipVertex c = At(kOne / 2, -kOne / 2, -kOne - 1, kOne);
  const ClipVertex a = At(-kOne / 2, 0, -kOne + 2, kOne);
  const ClipVertex b = At(kOne / 2, kOne / 2, -kOne, kOne);
  Pending(GeometryPipeline::kTriangles, {c, a, b}, {0, 1, 2});
  pipeline_->ClipTriangles();
  EXPECT_EQ(PendingIndices(), (std::vector<int32_t>{3, 1, 4, 3, 4, 2}));
  ASSERT_EQ(pipeline_->clipCount, 5);
  EXPECT_EQ(Position(pipeline_->clipVertices[4]), Position(a));
  EXPECT_EQ(Position(pipeline_->clipVertices[3]), (std::array<int32_t, 4>{12288, -22528, -kOne - 1, kOne}));
}

TEST_F(PipelineTest, TrianglesWhollyOutsideAPlaneAreDroppedAndInsideOnesKept) {
  // The first triangle lies beyond y <= w; the second is inside and keeps
  // its slots although another vertex made clipping run.
  Pending(GeometryPipeline::kTriangles,
          {At(0, 2 * kOne, 0, kOne), At(kOne / 2, 3 * kOne, 0, kOne), At(-kOne / 2, 2 * kOne, 0, kOne),
           At(0, 0, 0, kOne), At(kOne / 2, 0, 0, kOne), At(0, kOne / 2, 0, kOne)},
          {0, 1, 2, 3, 4, 5});
  pipeline_->ClipTriangles();
  EXPECT_EQ(PendingIndices(), (std::vector<int32_t>{-1, -1, -1, 3, 4, 5}));
  EXPECT_EQ(pipeline_->clipCount, 6);
}

TEST_F(PipelineTest, NothingIsClippedWhileNoVertexIsOutside) {
  // The origin (0, 0, 0, 0) lies on all six planes, which counts as inside.
  Pending(GeometryPipeline::kTriangles, {At(0, 0, 0, 0), At(kOne / 2, 0, 0, kOne), At(0, kOne / 2, 0, kOne)},
          {0, 1, 2});
  pipeline_->ClipTriangles();
  EXPECT_EQ(PendingIndices(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(pipeline_->clipCount, 3);
}

TEST_F(PipelineTest, FifteenVertexPolygonsStayWithinTheStage) {
  // A vertex on all six planes adds two vertices at every plane and removes
  // none: each triangle becomes 15 vertices and 13 triangles. A vertex with
  // negative w (outside every plane) makes all six planes run. 31 such
  // triangles need 4 + 31 x 12 clip slots and 96 + 31 x 36 index entries.
  std::vector<int32_t> indices = {0, 0, 0};
  for (int t = 0; t < 31; ++t) indices.insert(indices.end(), {1, 2, 3});
  const std::vector<ClipVertex> vertices = {At(0, 0, 0, -kOne), At(0, 0, 0, 0), At(kOne / 2, kOne / 4, kOne / 4, kOne),
                                            At(-kOne / 2, kOne / 4, -kOne / 4, kOne)};
  Pending(GeometryPipeline::kTriangles, vertices, indices);
  pipeline_->ClipTriangles();
  EXPECT_EQ(pipeline_->clipCount, 4 + 31 * 12);
  EXPECT_EQ(pipeline_->indexCount, 96 + 31 * 36);

  Pending(GeometryPipeline::kTriangles, vertices, indices);
  pipeline_->FlushTriangles();
  EXPECT_EQ(raster_.triangles.size(), 31u * 13u);
  EXPECT_EQ(pipeline_->clipCount, 0);
  EXPECT_EQ(pipeline_->indexCount, 0);
}

TEST_F(PipelineTest, ProjectionGives28Point4PositionsAndDepth) {
  struct Case {
    ClipVertex clip;
    int32_t x, y, z;
  };
  const Case cases[] = {
      {At(0, 0, 0, kOne), 160 << 4, 120 << 4, 0x1FFFFFFF},
      // (0.5, -0.25, 0.25) after the division by w = 2.0.
      {At(kOne, -kOne / 2, kOne / 2, 2 * kOne), 240 << 4, 150 << 4, 671088638},
      {At(kOne / 4, kOne / 2, -kOne, kOne), 200 << 4, 60 << 4, 0},
      // (-0.75, 0.25, 21845 / 4 in 16.16) after the division by w = 4.0.
      {At(-3 * kOne, kOne, kOne / 3, 4 * kOne), 40 << 4, 90 << 4, 581607422},
      // Products beyond 32 bits wrap: 160 x 0x7FFFFFFF is -160 in 32 bits.
      {At(0x7FFFFFFF, -0x7FFFFFFF - 1, 0x7FFFFFFF, kOne), 2559, 1920, 536829951},
      // w = 0 takes the reciprocal 0x7FFFFFFF.
      {At(kOne, 0, 0, 0), 2559, 1920, 0x1FFFFFFF},
  };
  for (const Case& c : cases) {
    Pending(GeometryPipeline::kPoints, {c.clip}, {0});
    pipeline_->Project();
    const ClipVertex& v = pipeline_->clipVertices[0];
    EXPECT_EQ(v.x, c.x);
    EXPECT_EQ(v.y, c.y);
    EXPECT_EQ(v.z, c.z);
    EXPECT_EQ(v.w, c.clip.w);  // w stays
  }
  // A vertex shared by two primitives is projected once.
  Pending(GeometryPipeline::kLines, {At(kOne / 2, 0, 0, kOne)}, {0, 0});
  pipeline_->Project();
  EXPECT_EQ(pipeline_->clipVertices[0].x, 240 << 4);
}

TEST_F(PipelineTest, CullingByScreenWinding) {
  // A square in clip space; on the screen (y down) top-left, bottom-left,
  // bottom-right, top-right runs counter-clockwise.
  const ClipVertex topLeft = At(-kOne / 2, kOne / 2, 0, kOne), bottomLeft = At(-kOne / 2, -kOne / 2, 0, kOne);
  const ClipVertex bottomRight = At(kOne / 2, -kOne / 2, 0, kOne), topRight = At(kOne / 2, kOne / 2, 0, kOne);
  struct Case {
    int32_t cullMode;
    bool counterClockwise;
    size_t drawn;
  };
  const Case cases[] = {
      {GeometryPipeline::kCullNonPositive, true, 2}, {GeometryPipeline::kCullNonPositive, false, 0},
      {GeometryPipeline::kCullPositive, true, 0},    {GeometryPipeline::kCullPositive, false, 2},
      {GeometryPipeline::kCullNone, true, 2},        {GeometryPipeline::kCullNone, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cullMode << " " << c.counterClockwise);
    raster_.triangles.clear();
    pipeline_->SetCullMode(c.cullMode);
    if (c.counterClockwise) {
      Pending(GeometryPipeline::kTriangles, {topLeft, bottomLeft, bottomRight, topRight}, {0, 1, 2, 0, 2, 3});
    } else {
      Pending(GeometryPipeline::kTriangles, {topLeft, topRight, bottomRight, bottomLeft}, {0, 1, 2, 0, 2, 3});
    }
    pipeline_->FlushTriangles();
    ASSERT_EQ(raster_.triangles.size(), c.drawn);
    for (const auto& t : raster_.triangles) {
      // Always handed over in the order with a positive cross product.
      const ClipVertex &a = t[0].vertex, &b = t[1].vertex, &v = t[2].vertex;
      EXPECT_GT(int64_t{v.y - b.y} * (a.x - b.x) - int64_t{a.y - b.y} * (v.x - b.x), 0);
    }
  }
  // Vertex order check for one triangle: the first, as handed, in pixels.
  pipeline_->SetCullMode(GeometryPipeline::kCullNone);
  raster_.triangles.clear();
  Pending(GeometryPipeline::kTriangles, {topLeft, topRight, bottomRight}, {0, 1, 2});
  pipeline_->FlushTriangles();
  ASSERT_EQ(raster_.triangles.size(), 1u);
  EXPECT_EQ(SlotOf(raster_.triangles[0][0]), 2);  // reversed: bottom-right first
  EXPECT_EQ(raster_.triangles[0][0].vertex.x, 240 << 4);
  EXPECT_EQ(raster_.triangles[0][0].vertex.y, 180 << 4);
}

TEST_F(PipelineTest, LinesAreCutParametrically) {
  struct Case {
    ClipVertex start, end;
    bool drawn;
    int32_t startX, endX;  // 28.4 after projection
  };
  const Case cases[] = {
      // The end beyond x <= w is pulled back half-way, to x = 1.0.
      {At(0, 0, 0, kOne), At(2 * kOne, 0, 0, kOne), true, 160 << 4, 320 << 4},
      // Both ends cut: from x = -2.0 to 2.0, drawn from -1.0 to 1.0.
      {At(-2 * kOne, 0, 0, kOne), At(2 * kOne, 0, 0, kOne), true, 0, 320 << 4},
      // Both ends beyond the same plane.
      {At(2 * kOne, 0, 0, kOne), At(3 * kOne, kOne / 2, 0, kOne), false, 0, 0},
      // Passing outside the corner (1, 1): cut by 2/3 from each end.
      {At(2 * kOne, kOne / 2, 0, kOne), At(kOne / 2, 2 * kOne, 0, kOne), false, 0, 0},
  };
  for (const Case& c : cases) {
    raster_.lines.clear();
    Pending(GeometryPipeline::kLines, {c.start, c.end}, {0, 1});
    pipeline_->FlushLines();
    ASSERT_EQ(raster_.lines.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    EXPECT_EQ(raster_.lines[0][0].vertex.x, c.startX);
    EXPECT_EQ(raster_.lines[0][1].vertex.x, c.endX);
    EXPECT_EQ(raster_.lines[0][1].vertex.y, 120 << 4);
  }
}

TEST_F(PipelineTest, PointsOutsideAnyPlaneAreNotDrawn) {
  Pending(GeometryPipeline::kPoints, {At(0, 0, 0, kOne), At(0, 0, 2 * kOne, kOne), At(kOne, kOne, kOne, kOne)},
          {0, 1, 2});
  pipeline_->FlushPoints();
  ASSERT_EQ(raster_.points.size(), 2u);
  EXPECT_EQ(SlotOf(raster_.points[0]), 0);
  EXPECT_EQ(SlotOf(raster_.points[1]), 2);  // on the corner: inside
}

TEST_F(PipelineTest, VertexCacheReusesTransformsUntilDisplaced) {
  std::vector<BatchVertex> stream(22, Vertex(0, 0, 0));
  pipeline_->SetStream(0, sizeof(BatchVertex), stream.data());
  pipeline_->SetShader(ShaderKind::Flat);
  const int32_t indices[] = {5, 5, 21, 5};  // 21 shares cache entry 5
  pipeline_->DrawPoints(4, indices);
  ASSERT_EQ(raster_.points.size(), 4u);
  EXPECT_EQ(SlotOf(raster_.points[0]), 0);
  EXPECT_EQ(SlotOf(raster_.points[1]), 0);
  EXPECT_EQ(SlotOf(raster_.points[2]), 1);
  EXPECT_EQ(SlotOf(raster_.points[3]), 2);
}

TEST_F(PipelineTest, WholePrimitiveBatchesFlushAndTheCacheStartsOver) {
  std::vector<BatchVertex> stream(99, Vertex(0, 0, 0));
  std::vector<int32_t> indices(99);
  for (int32_t i = 0; i < 99; ++i) indices[i] = i;
  pipeline_->SetStream(0, sizeof(BatchVertex), stream.data());
  pipeline_->SetShader(ShaderKind::Flat);

  // 32 primitives flush; the 33rd starts again at slot 0.
  pipeline_->DrawTriangles(99, indices.data());
  ASSERT_EQ(raster_.triangles.size(), 33u);
  // The triangles are degenerate, so they are handed over reversed.
  EXPECT_EQ(SlotOf(raster_.triangles[31][0]), 95);
  EXPECT_EQ(SlotOf(raster_.triangles[32][2]), 0);
  pipeline_->DrawLines(66, indices.data());
  ASSERT_EQ(raster_.lines.size(), 33u);
  EXPECT_EQ(SlotOf(raster_.lines[32][0]), 0);
  pipeline_->DrawPoints(33, indices.data());
  ASSERT_EQ(raster_.points.size(), 33u);
  EXPECT_EQ(SlotOf(raster_.points[32]), 0);
  EXPECT_EQ(pipeline_->clipCount, 0);
  EXPECT_EQ(pipeline_->indexCount, 0);

  // Nothing installed: nothing happens.
  GeometryPipeline bare(&raster_);
  bare.SetStream(0, sizeof(BatchVertex), stream.data());
  bare.DrawPoints(3, indices.data());
  EXPECT_EQ(raster_.points.size(), 33u);
}

TEST_F(PipelineTest, TransformAndVaryingsPerKind) {
  BatchVertex vertex = Vertex(kOne, 2 * kOne, 3 * kOne);
  vertex.r = 2 * kOne;  // colours pass unchanged, also beyond 1.0
  vertex.g = -kOne / 2;
  vertex.b = 7;
  vertex.u = 0x18000;
  vertex.v = 0x4000;
  vertex.nx = kOne;
  std::vector<BatchVertex> stream = {vertex};
  pipeline_->SetStream(0, sizeof(BatchVertex), stream.data());
  // Identity with z scaled by 1/8 and w = 4.0: clip (1, 2, 3/8, 4).
  SwrMatrix& combined = gSwrContext.combined;
  combined[10] = kOne / 8;
  combined[15] = 4 * kOne;
  // With the light vector zero every lit vertex gets 0.5 x 31.
  const int32_t light = 0x8000 * 31;
  struct Case {
    ShaderKind kind;
    std::vector<int32_t> varyings;
  };
  const Case cases[] = {
      {ShaderKind::Flat, {}},
      {ShaderKind::Lit, {light}},
      {ShaderKind::Color, {2 * kOne, -kOne / 2, 7}},
      {ShaderKind::ColorLit, {2 * kOne, -kOne / 2, 7, light}},
      {ShaderKind::Tex, {0x18000, 0x4000}},
      {ShaderKind::TexLit, {0x18000, 0x4000, light}},
      {ShaderKind::TexColor, {0x18000, 0x4000, 2 * kOne, -kOne / 2, 7}},
      {ShaderKind::TexColorLit, {0x18000, 0x4000, 2 * kOne, -kOne / 2, 7, light}},
  };
  const int32_t index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    raster_.points.clear();
    pipeline_->SetShader(c.kind);
    pipeline_->DrawPoints(1, &index);
    ASSERT_EQ(raster_.points.size(), 1u);
    const ClipVertex& v = raster_.points[0].vertex;
    // (0.25, 0.5, 3/32) on the screen: x 160 + 40, y 120 - 60.
    EXPECT_EQ(Position(v), (std::array<int32_t, 4>{200 << 4, 60 << 4, 0x1FFFFFFF + 50331647, 4 * kOne}));
    EXPECT_EQ(std::vector<int32_t>(v.varyings, v.varyings + c.varyings.size()), c.varyings);
  }
  // The light follows the normal: (1, 0, 0) toward (0.5, 0, 0) gives
  // (0.5 + 0.25) x 31.
  gSwrContext.lightDirection[0] = kOne / 2;
  raster_.points.clear();
  pipeline_->SetShader(ShaderKind::Lit);
  pipeline_->DrawPoints(1, &index);
  ASSERT_EQ(raster_.points.size(), 1u);
  EXPECT_EQ(raster_.points[0].vertex.varyings[0], 0xC000 * 31);
}

}  // namespace
