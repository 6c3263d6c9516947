// The front-end calls and the state and matrices they leave in the
// context. Expected matrices are 16.16 values worked out by hand or with a
// separate model of the fixed-point steps (each close to the exact
// matrix: cot 30 deg = 1.73205 is 113511 / 65536).
#include "swgl/swr_context.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr int32_t kOne = 0x10000;

SwrMatrix Matrix(std::initializer_list<int32_t> entries) {
  SwrMatrix m{};
  std::copy(entries.begin(), entries.end(), m.begin());
  return m;
}

const SwrMatrix& Current() { return gSwrContext.matrixStack[gSwrContext.stackTop]; }

class FrontEndTest : public testing::Test {
 protected:
  void SetUp() override {
    InitSwrContext();
    SwrInit(colour_.data(), depth_.data(), 320);
    SwrSetColorBufferSize(320, 240);
    SwrLoadIdentity();
  }

  std::vector<uint16_t> colour_ = std::vector<uint16_t>(320 * 240);
  std::vector<uint16_t> depth_ = std::vector<uint16_t>(320 * 240);
};

TEST(SwrContextLifetime, ConstructionStateAndStartUp) {
  InitSwrContext();
  SwrContext& c = gSwrContext;
  EXPECT_EQ(c.currentList, 0);
  EXPECT_EQ(c.rasterizer.perspective, 1);
  EXPECT_EQ(c.rasterizer.drawTriangleFn, nullptr);
  EXPECT_EQ(c.pipeline.rasterizer, &c.rasterizer);
  EXPECT_EQ(c.pipeline.cullMode, GeometryPipeline::kCullNonPositive);
  EXPECT_EQ(c.pipeline.depthCentre, 0x1FFFFFFF);
  EXPECT_EQ(c.projection, SwrMatrix{});

  // Start-up keeps the matrices, the stack level, the texture and culling.
  SwrPushMatrix();
  SwrLoadIdentity();
  SwrCullFace(0);
  const uint16_t texel = 7;
  SwrBindTexture(&texel, 1, 1);
  SwrSetDepthTest(1);
  SwrGenLists(4);
  uint16_t colour[4], depth[4];
  SwrInit(colour, depth, 2);
  EXPECT_EQ(c.currentList, -1);
  EXPECT_EQ(c.colorKey, 0xF810);
  EXPECT_EQ(c.colorKeyEnabled, 1);
  EXPECT_EQ(c.depthTestEnabled, 0);
  EXPECT_TRUE(c.lists.empty());
  EXPECT_EQ(c.lists.capacity(), 0u);
  EXPECT_EQ(c.rasterizer.perspective, 0);
  EXPECT_EQ(c.colorBuffer, colour);
  EXPECT_EQ(c.depthBuffer, depth);
  EXPECT_EQ(c.pitch, 2);
  EXPECT_EQ(c.stackTop, 1);
  EXPECT_EQ(Current(), SwrIdentityMatrix());
  EXPECT_EQ(c.texturePixels, &texel);
  EXPECT_EQ(c.pipeline.cullMode, GeometryPipeline::kCullNone);

  DestroySwrContext();
  EXPECT_EQ(c.lists.capacity(), 0u);
}

// The display's own start-up order: SwrInit, then the 2D view, before any
// colour-buffer size is known. The clip rectangle is the viewport's with
// its negative edges at 0 until a size cuts it.
TEST(SwrContextLifetime, ClipRectangleIsUncutUntilAColourBufferSizeIsGiven) {
  const auto clipRectangle = [] {
    const swr::RasterizerSubdivAffine& r = gSwrContext.rasterizer;
    return std::array<int32_t, 4>{r.clipXMin, r.clipYMin, r.clipXMax, r.clipYMax};
  };
  std::vector<uint16_t> colour(320 * 240, 0), depth(320 * 240, 0xFFFF);
  InitSwrContext();
  SwrInit(colour.data(), depth.data(), 320);
  SwrCullFace(kSwrCullFront);
  SwrLoadIdentity();
  SwrViewport(-10, 5, 30, 20);
  SwrOrtho(0, 30, 20, 0, -1.0f, 1.0f);
  EXPECT_EQ(clipRectangle(), (std::array<int32_t, 4>{0, 5, 20, 25}));

  // A fan over the whole viewport draws the clip rectangle's pixels.
  const float corners[4][2] = {{0, 0}, {0, 20}, {30, 20}, {30, 0}};
  std::vector<float> fan;
  for (const auto& corner : corners) fan.insert(fan.end(), {corner[0], corner[1], 0, 0});
  SwrDrawArrays(6, 4, fan.data(), 0, 0, 0, 0, 0);
  int32_t inside = 0, outside = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (colour[y * 320 + x] == 0) continue;
      (x < 20 && y >= 5 && y < 25 ? inside : outside) += 1;
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_GE(inside, 19 * 19);

  // Once a size is known, every rectangle is cut to it.
  SwrSetColorBufferSize(16, 12);
  EXPECT_EQ(clipRectangle(), (std::array<int32_t, 4>{0, 5, 16, 12}));
  SwrViewport(0, 0, 320, 240);
  EXPECT_EQ(clipRectangle(), (std::array<int32_t, 4>{0, 0, 16, 12}));
  // SwrInit leaves the size as it was.
  SwrInit(colour.data(), depth.data(), 320);
  SwrViewport(-10, 5, 30, 20);
  EXPECT_EQ(clipRectangle(), (std::array<int32_t, 4>{0, 5, 16, 12}));
}

TEST_F(FrontEndTest, StateSetters) {
  const int32_t faces[][2] = {{0x404, 2}, {0x405, 1}, {0, 0}, {0x406, 0}, {-1, 0}};
  for (const auto& face : faces) {
    SwrCullFace(face[0]);
    EXPECT_EQ(gSwrContext.pipeline.cullMode, face[1]) << face[0];
  }
  SwrSetDepthTest(5);
  EXPECT_EQ(gSwrContext.depthTestEnabled, 1);
  SwrSetDepthTest(0);
  EXPECT_EQ(gSwrContext.depthTestEnabled, 0);
  SwrSetColorKey(0x1234, 0);
  EXPECT_EQ(gSwrContext.colorKey, 0x1234);
  EXPECT_EQ(gSwrContext.colorKeyEnabled, 0);
  uint16_t page[2], zs[2];
  SwrSetRenderTarget(page, zs);
  EXPECT_EQ(gSwrContext.colorBuffer, page);
  EXPECT_EQ(gSwrContext.depthBuffer, zs);
}

TEST_F(FrontEndTest, ViewportSetsThePipelineAndTheClipRectangle) {
  struct Case {
    int32_t x, y, w, h;
    int32_t halfWidth, halfHeight, centreX, centreY;
    int32_t xmin, ymin, xmax, ymax;
  };
  const Case cases[] = {
      {-10, 5, 30, 20, 15, 10, 5 << 16, 15 << 16, 0, 5, 20, 25},
      // The odd pixel is dropped by the integer halves.
      {0, 0, 321, 241, 160, 120, 160 << 16, 120 << 16, 0, 0, 320, 240},
      // Larger than the page: the pipeline keeps it, the clip rectangle is
      // cut to the colour buffer.
      {0, 0, 400, 300, 200, 150, 200 << 16, 150 << 16, 0, 0, 320, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.w << "," << c.h);
    SwrViewport(c.x, c.y, c.w, c.h);
    const GeometryPipeline& p = gSwrContext.pipeline;
    EXPECT_EQ(p.viewportHalfWidth, c.halfWidth);
    EXPECT_EQ(p.viewportHalfHeight, c.halfHeight);
    EXPECT_EQ(p.viewportCentreX, c.centreX);
    EXPECT_EQ(p.viewportCentreY, c.centreY);
    const swr::RasterizerSubdivAffine& r = gSwrContext.rasterizer;
    EXPECT_EQ(r.clipXMin, c.xmin);
    EXPECT_EQ(r.clipYMin, c.ymin);
    EXPECT_EQ(r.clipXMax, c.xmax);
    EXPECT_EQ(r.clipYMax, c.ymax);
  }
}

TEST_F(FrontEndTest, OrthoMatrices) {
  SwrOrtho(0, 320, 240, 0, -1.0f, 1.0f);
  EXPECT_EQ(gSwrContext.projection,
            Matrix({409, 0, 0, -kOne, 0, -546, 0, kOne, 0, 0, -kOne, 0, 0, 0, 0, kOne}));
  // A side of 65536 pixels: 2 / 65536 is 2 in 16.16 (a 32-bit shift of the
  // side would have made it 0 and divided by it).
  SwrOrtho(0, 65536, 65536, 0, 0.0f, 2.0f);
  EXPECT_EQ(gSwrContext.projection,
            Matrix({2, 0, 0, -kOne, 0, -2, 0, kOne, 0, 0, -kOne, -kOne, 0, 0, 0, kOne}));
  // An empty side or depth range keeps the previous projection.
  const SwrMatrix before = gSwrContext.projection;
  SwrOrtho(5, 5, 240, 0, -1.0f, 1.0f);
  SwrOrtho(0, 320, 7, 7, -1.0f, 1.0f);
  SwrOrtho(0, 320, 240, 0, 0.5f, 0.5f);
  EXPECT_EQ(gSwrContext.projection, before);
}

TEST_F(FrontEndTest, FrustumMatrix) {
  SwrFrustum(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 10.0f);
  // -11 / 9 and -20 / 9, truncated.
  EXPECT_EQ(gSwrContext.projection,
            Matrix({kOne, 0, 0, 0, 0, kOne, 0, 0, 0, 0, -80099, -145635, 0, 0, -kOne, 0}));
  const SwrMatrix before = gSwrContext.projection;
  SwrFrustum(1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 10.0f);
  SwrFrustum(-1.0f, 1.0f, -1.0f, 1.0f, 3.0f, 3.0f);
  EXPECT_EQ(gSwrContext.projection, before);
}

TEST_F(FrontEndTest, PerspectiveMatrices) {
  struct Case {
    float fovy, aspect, zNear, zFar;
    SwrMatrix expected;
  };
  const SwrMatrix identity = SwrIdentityMatrix();
  const Case cases[] = {
      {60.0f, 4.0f / 3.0f, 1.0f, 100.0f,
       Matrix({85133, 0, 0, 0, 0, 113511, 0, 0, 0, 0, -66859, -132395, 0, 0, -kOne, 0})},
      // The far plane at 32767: near + far and 2 x near x far pass 32 bits.
      // -32768 / 32766 and -65534 / 32766.
      {60.0f, 4.0f / 3.0f, 1.0f, 32767.0f,
       Matrix({85133, 0, 0, 0, 0, 113511, 0, 0, 0, 0, -65540, -131076, 0, 0, -kOne, 0})},
      {90.0f, 1.0f, 0.5f, 10.0f, Matrix({65636, 0, 0, 0, 0, 65636, 0, 0, 0, 0, -72434, -68985, 0, 0, -kOne, 0})},
      {60.0f, 1.0f, 1.0f, 1.0f, identity},   // near = far
      {60.0f, 0.0f, 1.0f, 10.0f, identity},  // aspect 0
      {0.0f, 1.0f, 1.0f, 10.0f, identity},   // sine 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fovy << " " << c.aspect << " " << c.zNear << " " << c.zFar);
    gSwrContext.projection = SwrMatrix{};
    SwrPerspective(c.fovy, c.aspect, c.zNear, c.zFar);
    EXPECT_EQ(gSwrContext.projection, c.expected);
  }
}

TEST_F(FrontEndTest, LookAtReplacesTheCurrentMatrix) {
  struct Case {
    float eye[3], centre[3], up[3];
    SwrMatrix expected;
  };
  const Case cases[] = {
      // Identity moved 5.0 along -z; the normalisations leave the diagonal
      // and the translation a little below their exact values.
      {{0, 0, 5}, {0, 0, 0}, {0, 1, 0},
       Matrix({65535, 0, 0, 0, 0, 65529, 0, 0, 0, 0, 65530, -327650, 0, 0, 0, kOne})},
      // 200 units away: the squared length passes 32 bits and the forward
      // vector is halved before it is normalised (exact: -200.0 in z).
      {{0, 0, 200}, {0, 0, 0}, {0, 1, 0},
       Matrix({kOne, 0, 0, 0, 0, 65500, 0, 0, 0, 0, 65500, -13100000, 0, 0, 0, kOne})},
      // A long up vector makes the side vector long as well (exact: rows
      // (0, 0, -1, 0), (0, 1, 0, 0), (1, 0, 0, -300)).
      {{300, 0, 0}, {0, 0, 0}, {0, 1000, 0},
       Matrix({0, 0, -65489, 0, 0, 65353, 0, 0, 65400, 0, 0, -19620000, 0, 0, 0, kOne})},
      {{1, 2, 3}, {4, -1, 0.5f}, {0, 1, 0},
       Matrix({41955, 0, 50345, -192990, 30667, 51965, -25557, -57926, -39921, 39921, 33268, -139725, 0, 0, 0, kOne})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.eye[0] << "," << c.eye[1] << "," << c.eye[2]);
    for (int repeat = 0; repeat < 2; ++repeat) {  // replaced, not multiplied in
      SwrLookAt(c.eye[0], c.eye[1], c.eye[2], c.centre[0], c.centre[1], c.centre[2], c.up[0], c.up[1], c.up[2]);
      EXPECT_EQ(Current(), c.expected);
    }
  }
}

TEST_F(FrontEndTest, MatrixStackAndMultiplication) {
  const std::array<float, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const std::array<float, 16> moved = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 12.5f, 0, 0, 1};  // column 3 holds the move
  SwrMultMatrix(identity.data());
  EXPECT_EQ(Current(), SwrIdentityMatrix());
  SwrMultMatrix(moved.data());
  EXPECT_EQ(Current()[3], 12 * kOne + kOne / 2);

  // The given matrix acts first: doubling x after the move doubles it.
  const std::array<float, 16> doubled = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  SwrPushMatrix();
  SwrLoadIdentity();
  SwrMultMatrix(doubled.data());
  SwrMultMatrix(moved.data());
  EXPECT_EQ(Current()[0], 2 * kOne);
  EXPECT_EQ(Current()[3], 25 * kOne);
  SwrPopMatrix();
  EXPECT_EQ(Current()[0], kOne);
  EXPECT_EQ(Current()[3], 12 * kOne + kOne / 2);

  SwrPopMatrix();  // level 0: nothing
  EXPECT_EQ(gSwrContext.stackTop, 0);
  for (int level = 0; level < 20; ++level) SwrPushMatrix();
  EXPECT_EQ(gSwrContext.stackTop, 15);  // a push at the last level is ignored
  EXPECT_EQ(Current()[3], 12 * kOne + kOne / 2);
}

TEST_F(FrontEndTest, DisplayListsGrowWhenTheyReachTheirCapacity) {
  struct Case {
    std::vector<int32_t> counts;  // one SwrGenLists each, on an empty context
    size_t capacity;
  };
  const Case cases[] = {
      {{0}, 512},
      {{512}, 512},
      {{511, 1}, 512},
      {{600}, 640},
      {{600, 40}, 768},  // 640 needed of 640: grown to the next multiple of 128 above
      {{600, 39}, 640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.counts));
    SwrInit(colour_.data(), depth_.data(), 320);
    for (int32_t n : c.counts) SwrGenLists(n);
    EXPECT_EQ(gSwrContext.lists.capacity(), c.capacity);
  }
}

TEST_F(FrontEndTest, DisplayListNumbersAndBounds) {
  EXPECT_EQ(SwrGenLists(3), 0);
  EXPECT_EQ(gSwrContext.lists.capacity(), 512u);
  EXPECT_EQ(SwrGenLists(2), 3);
  EXPECT_EQ(SwrGenLists(-4), 5);  // counts as 0
  EXPECT_EQ(gSwrContext.lists.size(), 5u);
  EXPECT_EQ(SwrGenLists(600), 5);
  EXPECT_EQ(gSwrContext.lists.capacity(), 640u);  // the next multiple of 128 above 605

  SwrNewList(2);
  EXPECT_EQ(gSwrContext.currentList, 2);
  SwrNewList(605);
  SwrNewList(-1);
  EXPECT_EQ(gSwrContext.currentList, 2);  // numbers outside the lists are ignored
  SwrEndList();
  EXPECT_EQ(gSwrContext.currentList, -1);
  // Lists outside the range are skipped; the sum is formed without overflow.
  SwrCallLists(0x7FFFFFF0, 0x7FFFFFFF);
  SwrCallLists(-3, 5);
  SwrCallLists(0, 0);
}

}  // namespace
