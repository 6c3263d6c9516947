// The line members: end pixels, the minor steps and the interpolants'
// floor steps, clipping, the interlace rule, depth, and every kind's
// colours along one line.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "raster_fixture.h"

namespace {

using Base = swr::RasterizerTemplateShaderBase;
using Pixels = std::vector<std::pair<int32_t, int32_t>>;

class LineTest : public RasterFixture {
 protected:
  // Calls a pointer to member on the fixture's rasterizer, so one test body can run any line
  // member.
  void Draw(Base::LineMember member, const ClipVertex& p0, const ClipVertex& p1) { (rasterizer.*member)(&p0, &p1); }
  // The pixels a white line between two 28.4 positions draws, in row order.
  Pixels Walk(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // ChangedPixels reports every non-background pixel, so earlier draws must be wiped first.
    Clear();
    // White with no depth test, so every walked pixel shows and the depth buffer stays untouched.
    Draw(&Base::DrawLineFlatNoZ, Vertex(x0, y0), Vertex(x1, y1));
    return ChangedPixels();
  }
  // Times 16 puts each end on the integer 28.4 corner of its pixel.
  Pixels WalkPixels(int32_t x0, int32_t y0, int32_t x1, int32_t y1) { return Walk(x0 * 16, y0 * 16, x1 * 16, y1 * 16); }
};

Pixels InRowOrder(Pixels pixels) {
  // Sorts by (y, x), the order ChangedPixels yields, so the expected lists can be written in walk
  // order.
  std::sort(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
  return pixels;
}

// The first end's pixel is never drawn and the last end's always is: (0,0) to (10,0) draws x 1 to
// 10, and the reverse draws x 0 to 9.
TEST_F(LineTest, DrawsFromTheStepAfterTheFirstEndToTheLastEnd) {
  struct WalkCase {
    int32_t x0, y0, x1, y1;
    Pixels pixels;
  };
  // The last case shows the pixel set depends on direction: the forward walk from (0,0) gives
  // (1,0), (2,0), (3,0), (4,1).
  const WalkCase cases[] = {
      {0, 0, 10, 0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}}},
      {10, 0, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
      {0, 0, 3, 1, {{1, 0}, {2, 0}, {3, 1}}},  // x-major, quotient 0, remainder 1
      {0, 0, 2, 2, {{1, 1}, {2, 2}}},          // a diagonal runs along y
      {0, 0, 1, 3, {{0, 1}, {0, 2}, {1, 3}}},  // y-major
      {2, 3, 10, 5, {{3, 3}, {4, 3}, {5, 3}, {6, 4}, {7, 4}, {8, 4}, {9, 4}, {10, 5}}},
      {0, 0, 4, 1, {{1, 0}, {2, 0}, {3, 0}, {4, 1}}},
      {4, 1, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},  // backwards: another pixel set
  };
  for (const WalkCase& c : cases) {
    EXPECT_EQ(WalkPixels(c.x0, c.y0, c.x1, c.y1), InRowOrder(c.pixels)) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
  }
}

TEST_F(LineTest, EndsAreTheFloorPixelsOfThe28_4Positions) {
  // 5 and 12 both floor to pixel 0, so start and end coincide and there is nothing after the first
  // end.
  EXPECT_TRUE(Walk(5, 5, 12, 12).empty()) << "both ends in pixel (0, 0)";
  // 0x20 and 0x2F both floor to pixel 2 and both y values to row 3.
  EXPECT_TRUE(Walk(0x20, 0x30, 0x2F, 0x30).empty());
  EXPECT_EQ(Walk(-1, 0, 3 * 16, 0), (Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 0}})) << "x = -1 is pixel -1, not 0";
  // y 15 floors to row 0 and y 16 to row 1, and x 63 to column 3, so this is the (0,0) to (3,1)
  // walk.
  EXPECT_EQ(Walk(0, 15, 3 * 16 + 15, 16), (Pixels{{1, 0}, {2, 0}, {3, 1}}));
}

TEST_F(LineTest, DepthStepsByFloorDivisionAndReachesTheLastEnd) {
  // z 0x10000000 is stored as 0x1000. Pixel (0, 0) stays kFarthest because the first end is not
  // drawn.
  Draw(&Base::DrawLineFlatZ, PixelVertex(0, 0, 0x10000000), PixelVertex(3, 0, 0x10030000));
  EXPECT_EQ((std::array{Depth(0, 0), Depth(1, 0), Depth(2, 0), Depth(3, 0)}),
            (std::array<uint16_t, 4>{kFarthest, 0x1001, 0x1002, 0x1003}));
  // A fall of 1 over 3 steps by -1 (quotient -1, remainder 2) at once.
  Draw(&Base::DrawLineFlatZ, PixelVertex(0, 1, 0x10000000), PixelVertex(3, 1, 0x0FFFFFFF));
  // The first floor step already drops z to 0x0FFFFFFF, so every stored value reads 0x0FFF rather
  // than 0x1000.
  EXPECT_EQ((std::array{Depth(1, 1), Depth(2, 1), Depth(3, 1)}), (std::array<uint16_t, 3>{0x0FFF, 0x0FFF, 0x0FFF}));
}

TEST_F(LineTest, ColourReachesTheEndValueOnALongYMajorLine) {
  // Rows up to 103 leave room for the end at row 100.
  UseBuffers(8, 104);
  Draw(&Base::DrawLineColorNoZ, PixelVertex(2, 0, 0, {0, 0, 0}), PixelVertex(3, 100, 0, {kOne, 0, 0}));
  // Rows 1 to 100, one pixel each, since the first end is skipped.
  EXPECT_EQ(ChangedPixels().size(), 100u);
  EXPECT_EQ(Colour(2, 0), kBackground);
  EXPECT_EQ(Colour(2, 50), 0x7800) << "r = 0x8000 half way: red field 15";
  EXPECT_EQ(Colour(3, 100), 0xF800) << "exactly 1.0 at the end";
}

TEST_F(LineTest, PixelsOutsideTheClipRectangleAreSkippedButStepped) {
  UseBuffers(48, 52);
  // The arguments are x, y, width and height, so the clip covers x 2 to 39 and y 10 to 49.
  rasterizer.SetClipRect(2, 10, 38, 40);
  // Row 5 lies above the clip's ymin of 10.
  EXPECT_TRUE(WalkPixels(0, 5, 30, 5).empty());
  Pixels row12;
  // Column 1 lies left of xmin, so the row starts at 2.
  for (int32_t x = 2; x <= 30; ++x) row12.emplace_back(x, 12);
  EXPECT_EQ(WalkPixels(0, 12, 30, 12), row12);
  // From above ymin: the rows below it lie where the whole line puts them.
  EXPECT_EQ(WalkPixels(5, 0, 9, 20), (Pixels{{7, 10}, {7, 11}, {7, 12}, {7, 13}, {7, 14}, {8, 15}, {8, 16},
                                            {8, 17}, {8, 18}, {8, 19}, {9, 20}}));
}

TEST_F(LineTest, InterlacedRowsAreSkipped) {
  // Of the walked rows 1 to 6, rows 2, 4 and 6 are skipped and the odd rows stay.
  rasterizer.interlaceOffset = 1;
  rasterizer.interlaceMask = 1;
  EXPECT_EQ(WalkPixels(0, 0, 0, 6), (Pixels{{0, 1}, {0, 3}, {0, 5}}));
}

// Every kind along one line from (1.3, 1.6) to (11.1, 4.9): pixels (2,1)
// to (11,4), the shared vertex values 0 to 2, z falling from 0x4000 to
// 0x2000. Expected colours were worked out independently of this code.
struct LineKindCase {
  ShaderKind kind;
  // noDepth and depth are the kind's two members; one colour list serves both because a cleared
  // depth buffer lets every pixel pass.
  Base::LineMember noDepth;
  Base::LineMember depth;
  // Colours of the ten pixels in walk order.
  std::array<uint16_t, 10> colours;
};

const LineKindCase kLineKinds[] = {
    {ShaderKind::Flat, &Base::DrawLineFlatNoZ, &Base::DrawLineFlatZ,
     {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
    {ShaderKind::Lit, &Base::DrawLineLitNoZ, &Base::DrawLineLitZ,
     {0xE73C, 0xCE79, 0xB5B6, 0xA514, 0x8C51, 0x738E, 0x5ACB, 0x4208, 0x2945, 0x1082}},
    {ShaderKind::Color, &Base::DrawLineColorNoZ, &Base::DrawLineColorZ,
     {0xF1D1, 0xE9D3, 0xE1B4, 0xD196, 0xC977, 0xC159, 0xB13B, 0xA91C, 0xA0FE, 0x98DF}},
    {ShaderKind::ColorLit, &Base::DrawLineColorLitNoZ, &Base::DrawLineColorLitZ,
     {0xD9AF, 0xB96F, 0xA12E, 0x80ED, 0x68AC, 0x508B, 0x4069, 0x2847, 0x1825, 0x0802}},
    {ShaderKind::Tex, &Base::DrawLineTexNoZ, &Base::DrawLineTexZ,
     {0xE3B1, 0x0906, 0x0906, 0x0F1E, 0x1536, 0x1536, 0x3A8B, 0x3A8B, 0x40A3, 0x40A3}},
    {ShaderKind::TexLit, &Base::DrawLineTexLitNoZ, &Base::DrawLineTexLitZ,
     {0xCB4F, 0x00C4, 0x00A4, 0x0472, 0x0AAB, 0x0249, 0x10E3, 0x08A2, 0x0800, 0x0000}},
    {ShaderKind::TexColor, &Base::DrawLineTexColorNoZ, &Base::DrawLineTexColorZ,
     {0xD0C9, 0x0023, 0x0023, 0x0154, 0x08F0, 0x08D1, 0x2849, 0x2049, 0x2802, 0x2003}},
    {ShaderKind::TexColorLit, &Base::DrawLineTexColorLitNoZ, &Base::DrawLineTexColorLitZ,
     {0xC0C8, 0x0022, 0x0022, 0x00CD, 0x0068, 0x0047, 0x0803, 0x0802, 0x0000, 0x0000}},
};

TEST_F(LineTest, EveryKindGivesItsExactColoursAndDepths) {
  BindTexture(kTexels8x8, 8, 8);
  // The ends (21, 25) and (178, 79) in 28.4 floor to pixels (1, 1) and (11, 4). The first is
  // skipped, which leaves ten pixels over ten x steps.
  const Pixels pixels = {{2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 3}, {9, 3}, {10, 3}, {11, 4}};
  // z falls by 0x20000000 over 10 steps; floor division gives -0x3333334 per step, so the first
  // pixel holds 0x3CCCCCCC and stores 0x3CCC.
  const std::array<uint16_t, 10> depths = {0x3CCC, 0x3999, 0x3666, 0x3333, 0x3000,
                                           0x2CCC, 0x2999, 0x2666, 0x2333, 0x2000};
  for (const LineKindCase& c : kLineKinds) {
    const ClipVertex p0 = KindVertex(c.kind, 16 + 5, 16 + 9, 0x40000000, kOne, kVertexValues[0]);
    const ClipVertex p1 = KindVertex(c.kind, 11 * 16 + 2, 4 * 16 + 15, 0x20000000, kOne, kVertexValues[2]);
    for (const bool depthTest : {false, true}) {
      Clear();
      Draw(depthTest ? c.depth : c.noDepth, p0, p1);
      // ASSERT ends the test here, since with another pixel set the per-pixel checks would compare
      // the wrong pixels.
      ASSERT_EQ(ChangedPixels(), pixels) << static_cast<int>(c.kind);
      for (size_t i = 0; i < pixels.size(); ++i) {
        const auto [x, y] = pixels[i];
        EXPECT_EQ(Colour(x, y), c.colours[i]) << static_cast<int>(c.kind) << " pixel " << i;
        // Without a depth test the depth buffer must stay untouched.
        EXPECT_EQ(Depth(x, y), depthTest ? depths[i] : kFarthest) << static_cast<int>(c.kind) << " pixel " << i;
      }
    }
  }
}

TEST_F(LineTest, FartherPixelsChangeNeitherBuffer) {
  // 0x2000 is nearer than the line's 0x3000, so pixel 2 must keep both its colour and its depth.
  SetDepth(2, 0, 0x2000);
  SetDepth(3, 0, 0x3000);
  Draw(&Base::DrawLineFlatZ, PixelVertex(0, 0, 0x30000000), PixelVertex(3, 0, 0x30000000));
  // This pixel's depth was kFarthest, so it passes and is drawn white.
  EXPECT_EQ(Colour(1, 0), 0xFFFF);
  EXPECT_EQ(Colour(2, 0), kBackground);
  EXPECT_EQ(Depth(2, 0), 0x2000);
  EXPECT_EQ(Colour(3, 0), 0xFFFF) << "equal depth passes";
}

}  // namespace
