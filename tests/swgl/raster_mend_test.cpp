// What keeps the rasterizer inside its buffers and its texture: the clip
// rectangle cut to the colour buffer, no drawing without both buffers,
// textured kinds drawn untextured without a usable texture, and products
// that wrap instead of overflowing.
#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "raster_fixture.h"

namespace {

using Base = swr::RasterizerTemplateShaderBase;
using Affine = swr::RasterizerSubdivAffine;

class MendTest : public RasterFixture {
 protected:
  // Draws a triangle, a line and a point with the installed members, all
  // reaching far beyond the buffers.
  void DrawEverywhere() {
    const ClipVertex a = Vertex(-4000, -4000, 0, kOne, {kOne, kOne, kOne});
    const ClipVertex b = Vertex(-4000, 8000, 0, kOne, {kOne, kOne, kOne});
    const ClipVertex c = Vertex(8000, -4000, 0, kOne, {kOne, kOne, kOne});
    swr::IRasterizer& through = rasterizer;
    through.DrawTriangle(&a, &b, &c);
    const ClipVertex from = PixelVertex(-3, 13), to = PixelVertex(30, 13);
    through.DrawLine(&from, &to);
    const ClipVertex point = PixelVertex(12, 13);
    through.DrawPoint(&point);
  }
  // Whether any pixel at or right of column `columns`, or at or below row
  // `rows`, changed in either buffer.
  bool ChangedOutside(int32_t columns, int32_t rows) const {
    for (int32_t y = 0; y < height_; ++y) {
      for (int32_t x = 0; x < width_; ++x) {
        if ((x >= columns || y >= rows) && (Colour(x, y) != kBackground || Depth(x, y) != kFarthest)) return true;
      }
    }
    return false;
  }
};

TEST_F(MendTest, ClipRectangleIsCutToTheColourBuffer) {
  UseBuffers(20, 16);  // room around a 16 x 12 page to see writes beyond it
  rasterizer.SetShader(ShaderKind::ColorLit, 1);
  rasterizer.SetColorBufferSize(16, 12);
  rasterizer.SetClipRect(0, 0, 400, 300);
  EXPECT_EQ(rasterizer.clipXMax, 16);
  EXPECT_EQ(rasterizer.clipYMax, 12);
  DrawEverywhere();
  EXPECT_FALSE(ChangedOutside(16, 12));
  EXPECT_EQ(Colour(15, 11), 0x0000);

  // A render target of its own, smaller size; then the page again, with the
  // rectangle as given.
  Clear();
  rasterizer.SetColorBufferSize(8, 6);
  DrawEverywhere();
  EXPECT_FALSE(ChangedOutside(8, 6));
  EXPECT_EQ(Depth(7, 5), 0);
  rasterizer.SetColorBufferSize(16, 12);
  EXPECT_EQ(rasterizer.clipXMax, 16);
  EXPECT_EQ(rasterizer.clipYMax, 12);

  // A viewport on the page stays as it is.
  rasterizer.SetClipRect(2, 3, 5, 4);
  EXPECT_EQ(rasterizer.clipXMax, 7);
  EXPECT_EQ(rasterizer.clipYMax, 7);
}

// Clip columns past the pitch, as no colour-buffer size (the context's
// start) or a size wider than the pitch leaves them, draw nothing there:
// every path stays inside buffers of exactly 8 x 2 entries.
TEST_F(MendTest, ColumnsAtOrPastThePitchAreNeverDrawn) {
  UseBuffers(8, 2);
  // Columns 2 to 9 of both rows, white, as two triangles.
  const ClipVertex topLeft = PixelVertex(2, 0, 0, {kOne, kOne, kOne});
  const ClipVertex bottomLeft = PixelVertex(2, 2, 0, {kOne, kOne, kOne});
  const ClipVertex topRight = PixelVertex(10, 0, 0, {kOne, kOne, kOne});
  const ClipVertex bottomRight = PixelVertex(10, 2, 0, {kOne, kOne, kOne});
  const auto triangles = [&](uint8_t perspective) {
    rasterizer.perspective = perspective;
    rasterizer.DrawTriangleColorZ(&topLeft, &bottomLeft, &topRight);
    rasterizer.DrawTriangleColorZ(&topRight, &bottomLeft, &bottomRight);
  };
  swr::SpanEdge left{}, right{};
  swr::PlaneGradients gradients{};
  left.gradients = &gradients;
  left.x = 2;
  left.y = 1;
  right.x = 10;
  struct Draw {
    const char* what;
    std::function<void()> draw;
    std::string picture;
  };
  const Draw draws[] = {
      {"triangles in groups", [&] { triangles(0); }, Picture({"..######", "..######"})},
      {"triangles through the span filler", [&] { triangles(1); }, Picture({"..######", "..######"})},
      {"triangles one pixel at a time",
       [&] {
         rasterizer.DrawTriangleOneByOne(ShaderKind::Color, 1, &topLeft, &bottomLeft, &topRight);
         rasterizer.DrawTriangleOneByOne(ShaderKind::Color, 1, &topRight, &bottomLeft, &bottomRight);
       },
       Picture({"..######", "..######"})},
      {"a line along row 1",
       [&] {
         const ClipVertex from = PixelVertex(1, 1), to = PixelVertex(12, 1);
         rasterizer.DrawLineFlatZ(&from, &to);
       },
       Picture({"........", "..######"})},
      {"points",
       [&] {
         for (const ClipVertex& point : {PixelVertex(8, 0), PixelVertex(9, 1), PixelVertex(7, 1)}) {
           rasterizer.DrawPointFlatZ(&point);
         }
       },
       Picture({"........", ".......#"})},
      {"the span filler alone", [&] { left.FillSpanFlatZ(right, 0, 10); }, Picture({"........", "..######"})},
  };
  struct GivenSize {
    int32_t width, height;
  };
  const GivenSize givenSizes[] = {{INT32_MAX, INT32_MAX}, {10, 2}};
  for (const GivenSize& given : givenSizes) {
    rasterizer.SetColorBufferSize(given.width, given.height);
    rasterizer.SetClipRect(0, 0, 10, 2);
    for (const Draw& draw : draws) {
      Clear();
      draw.draw();
      EXPECT_EQ(Coverage(), draw.picture) << draw.what << ", size " << given.width;
      EXPECT_EQ(std::count(depth_.begin(), depth_.end(), 0), std::count(colour_.begin(), colour_.end(), 0xFFFF))
          << draw.what << ": depth written where no colour is";
    }
  }
}

TEST_F(MendTest, NothingIsDrawnBeforeTheColourBufferSizeIsKnown) {
  swr::RasterizerSubdivAffine fresh;
  fresh.SetClipRect(0, 0, 320, 240);
  fresh.SetShader(ShaderKind::Flat, 0);
  const ClipVertex a = PixelVertex(0, 0), b = PixelVertex(0, 5), c = PixelVertex(5, 0);
  fresh.DrawTriangle(&a, &b, &c);
  fresh.DrawLine(&a, &c);
  fresh.DrawPoint(&b);
  EXPECT_TRUE(ChangedPixels().empty());
}

// Without the colour buffer no member draws; without the depth buffer
// the depth-tested members draw nothing and the others draw as usual.
TEST_F(MendTest, AMissingBufferStopsOnlyTheMembersThatNeedIt) {
  const ClipVertex a = PixelVertex(0, 0, 0, {kOne, kOne, kOne}), b = PixelVertex(0, 5, 0, {kOne, kOne, kOne}),
                   c = PixelVertex(5, 0, 0, {kOne, kOne, kOne});
  swr::SpanEdge left{}, right{};
  swr::PlaneGradients gradients{};
  left.gradients = &gradients;
  left.values[0] = kOne;
  left.y = 1;
  right.x = 10;
  struct Draw {
    bool depthTested;
    std::function<void()> draw;
  };
  const Draw draws[] = {
      {true, [&] { rasterizer.DrawTriangleColorZ(&a, &b, &c); }},
      {false, [&] { rasterizer.DrawTriangleFlatNoZ(&a, &b, &c); }},
      {false, [&] { rasterizer.DrawTriangleColorNoZ(&a, &b, &c); }},
      {true, [&] { rasterizer.DrawLineColorZ(&a, &c); }},
      {false, [&] { rasterizer.DrawLineFlatNoZ(&a, &c); }},
      {true, [&] { rasterizer.DrawPointColorZ(&b); }},
      {false, [&] { rasterizer.DrawPointFlatNoZ(&b); }},
      {true, [&] { left.FillSpanColorZ(right, 0, 16); }},
      {false, [&] { left.FillSpanFlatNoZ(right, 0, 16); }},
  };
  for (const bool colourMissing : {true, false}) {
    size_t i = 0;
    for (const Draw& draw : draws) {
      Clear();
      gSwrContext.colorBuffer = colourMissing ? nullptr : colour_.data();
      gSwrContext.depthBuffer = colourMissing ? depth_.data() : nullptr;
      draw.draw();
      const bool drawn = !colourMissing && !draw.depthTested;
      EXPECT_EQ(ChangedPixels().empty(), !drawn) << "draw " << i << (colourMissing ? " without colour" : "");
      EXPECT_EQ(std::count(depth_.begin(), depth_.end(), kFarthest), static_cast<long>(depth_.size())) << "draw " << i;
      ++i;
    }
  }
}

// A textured kind without a usable texture draws with the rule of the
// kind it would be without texture coordinates: Tex as Flat, TexLit as
// Lit, TexColor as Color and TexColorLit as ColorLit, from the varyings
// after u and v.
struct UntexturedCase {
  bool depthTest;
  Base::PointMember point;
  Base::LineMember line;
  Affine::TriangleMember triangle;
  void (swr::SpanEdge::*fill)(const swr::SpanEdge&, int32_t, int32_t) const;
  std::vector<int32_t> varyings;  // u, v, then the rest
  uint16_t expected;
};

TEST_F(MendTest, TextureNarrowerOrLowerThanOneTexelDrawsUntextured) {
  const UntexturedCase cases[] = {
      {true, &Base::DrawPointTexZ, &Base::DrawLineTexZ, &Affine::DrawTriangleTexZ, &swr::SpanEdge::FillSpanTexZ,
       {0x1234, 0x4321}, 0xFFFF},
      {false, &Base::DrawPointTexLitNoZ, &Base::DrawLineTexLitNoZ, &Affine::DrawTriangleTexLitNoZ,
       &swr::SpanEdge::FillSpanTexLitNoZ, {0x1234, 0x4321, 128 << 16}, 0x7BEF},
      {true, &Base::DrawPointTexColorZ, &Base::DrawLineTexColorZ, &Affine::DrawTriangleTexColorZ,
       &swr::SpanEdge::FillSpanTexColorZ, {0x1234, 0x4321, kOne, 0, 0}, 0xF800},
      {false, &Base::DrawPointTexColorLitNoZ, &Base::DrawLineTexColorLitNoZ, &Affine::DrawTriangleTexColorLitNoZ,
       &swr::SpanEdge::FillSpanTexColorLitNoZ, {0x1234, 0x4321, kOne, 0x8000, 0, 255 << 16}, 0xFBE0},
  };
  struct Binding {
    bool pixels;
    int32_t width, height;
  };
  const Binding bindings[] = {{true, 0, 8}, {true, 8, 0}, {true, -3, 8}, {true, 8, INT32_MIN}, {false, 8, 8}};
  for (const Binding& binding : bindings) {
    BindTexture(std::vector<uint16_t>(64, 0x1234), binding.width, binding.height);
    if (!binding.pixels) gSwrContext.texturePixels = nullptr;
    for (const UntexturedCase& c : cases) {
      ClipVertex a = PixelVertex(0, 0, 0x100 << 16), b = PixelVertex(0, 5, 0x100 << 16), d = PixelVertex(5, 0, 0x100 << 16);
      for (ClipVertex* v : {&a, &b, &d}) std::copy(c.varyings.begin(), c.varyings.end(), v->varyings);
      const std::string what = std::to_string(binding.width) + "x" + std::to_string(binding.height) +
                               (binding.pixels ? "" : " no pixels") + ", expected " + std::to_string(c.expected);
      Clear();
      (rasterizer.*c.point)(&b);
      (rasterizer.*c.line)(&a, &d);
      (rasterizer.*c.triangle)(&a, &b, &d);
      EXPECT_EQ(ChangedPixels().size(), 17u) << what;  // 15 triangle pixels, (5, 0) of the line, the point
      for (const auto& [x, y] : ChangedPixels()) EXPECT_EQ(Colour(x, y), c.expected) << what << " at " << x << "," << y;

      // The span filler on its own, with q = 1.0, z and the varyings times q.
      Clear();
      swr::SpanEdge left{}, right{};
      swr::PlaneGradients gradients{};
      left.gradients = &gradients;
      left.y = 7;
      left.values[0] = kOne;
      if (c.depthTest) left.values[1] = 0x100 << 16;
      std::copy(c.varyings.begin(), c.varyings.end(), left.values + (c.depthTest ? 2 : 1));
      right.x = 9;
      (left.*c.fill)(right, 0, 16);
      EXPECT_EQ(ChangedPixels().size(), 9u) << what;
      EXPECT_EQ(Colour(8, 7), c.expected) << what;
    }
  }
}

TEST_F(MendTest, ProductsThatPassThirtyTwoBitsWrap) {
  UseBuffers(16, 14);
  rasterizer.SetColorBufferSize(16, 12);
  // Twice the area of legs of 65536 (28.4) is 2^32: it wraps to 0 and the
  // triangle is dropped as too small; 16 units longer, it wraps to 2097408
  // and the triangle is drawn: the pixels left of its diagonal x = y.
  const ClipVertex origin = Vertex(0, 0);
  const ClipVertex down = Vertex(0, 65536), diagonal = Vertex(65536, 65536);
  rasterizer.DrawTriangleFlatNoZ(&origin, &down, &diagonal);
  EXPECT_TRUE(ChangedPixels().empty());
  const ClipVertex furtherDown = Vertex(0, 65552), furtherDiagonal = Vertex(65552, 65552);
  rasterizer.DrawTriangleFlatNoZ(&origin, &furtherDown, &furtherDiagonal);
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) EXPECT_EQ(Colour(x, y), x < y && y < 12 ? 0xFFFF : kBackground) << x << "," << y;
  }

  // Extreme positions and values: wrapped set-up, gradients, steps and
  // varying differences draw only inside the page.
  Clear();
  const std::vector<std::array<ClipVertex, 3>> extremes = {
      {Vertex(-0x40000000, 0, INT32_MIN, kOne, {INT32_MAX, INT32_MIN, 5}),
       Vertex(-0x40000000, 160, INT32_MAX, kOne, {INT32_MIN, INT32_MAX, -5}),
       Vertex(0x40000010, 0, 0, kOne, {0, 1, INT32_MIN})},
      {Vertex(0x7FFFFFF0, -0x100000, INT32_MAX, 1, {INT32_MIN, 0, 0}),
       Vertex(-0x7FFFFFF0, 300, 7, INT32_MIN, {INT32_MAX, 0, 0}),
       Vertex(0x7FFFFFF0, 300, INT32_MIN, INT32_MAX, {1, 1, 1})},
      {Vertex(-300, -300, 0, 0, {INT32_MAX, INT32_MAX, INT32_MAX}),
       Vertex(-300, 0x100000, 0, -1, {INT32_MIN, INT32_MIN, INT32_MIN}),
       Vertex(0x100000, -300, 0, 3, {0, 0, 0})},
  };
  for (const uint8_t perspective : {0, 1}) {
    rasterizer.perspective = perspective;
    for (const auto& t : extremes) {
      for (const auto& order : {std::array{0, 1, 2}, std::array{2, 1, 0}}) {
        rasterizer.DrawTriangleColorZ(&t[order[0]], &t[order[1]], &t[order[2]]);
      }
    }
  }
  const ClipVertex lineStart = Vertex(-0x100000, 40, INT32_MIN, kOne, {INT32_MAX, INT32_MIN, 0});
  const ClipVertex lineEnd = Vertex(0x100000, 100, INT32_MAX, kOne, {INT32_MIN, INT32_MAX, -1});
  rasterizer.DrawLineColorZ(&lineStart, &lineEnd);
  rasterizer.DrawLineColorZ(&lineEnd, &lineStart);
  for (int32_t y = 12; y < 14; ++y) {
    for (int32_t x = 0; x < width_; ++x) EXPECT_EQ(Colour(x, y), kBackground) << x << "," << y;
  }
}

}  // namespace
