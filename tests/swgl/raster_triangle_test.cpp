// The triangle members: coverage and its edge rules, the winding and
// area limits, clipping and the interlace rule, and the exact colours and
// depths of every kind on the affine and the perspective path.
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "raster_fixture.h"

namespace {

using Affine = swr::RasterizerSubdivAffine;

class TriangleTest : public RasterFixture {
 protected:
  void Draw(Affine::TriangleMember member, const ClipVertex& p0, const ClipVertex& p1, const ClipVertex& p2) {
    (rasterizer.*member)(&p0, &p1, &p2);
  }
  void DrawFlat(const ClipVertex& p0, const ClipVertex& p1, const ClipVertex& p2) {
    Draw(&Affine::DrawTriangleFlatNoZ, p0, p1, p2);
  }
};

// The right triangle with legs of 4 pixels at the origin, in the winding
// that is drawn: the ten pixels with i + j <= 3 (the centres on the
// slanted edge, i + j = 4, lie on a right edge and are not drawn).
const std::string kLegs4 = Picture({"####............",
                                    "###.............",
                                    "##..............",
                                    "#...............",
                                    "................",
                                    "................",
                                    "................",
                                    "................",
                                    "................",
                                    "................",
                                    "................",
                                    "................"});

TEST_F(TriangleTest, CoversThePixelCentresInsideOnlyInOneWinding) {
  for (const uint8_t perspective : {0, 1}) {
    rasterizer.perspective = perspective;
    Clear();
    DrawFlat(Vertex(0, 0), Vertex(0, 64), Vertex(64, 0));
    EXPECT_EQ(Coverage(), kLegs4) << "perspective " << int{perspective};
    Clear();
    DrawFlat(Vertex(0, 0), Vertex(64, 0), Vertex(0, 64));
    EXPECT_TRUE(ChangedPixels().empty()) << "the other winding (twice the area -4096) draws nothing";
  }
}

TEST_F(TriangleTest, EveryVertexOrderOfOneWindingDrawsTheSamePixels) {
  const ClipVertex a = Vertex(8, 4), b = Vertex(30, 150), c = Vertex(170, 60);
  DrawFlat(a, b, c);
  const std::string picture = Coverage();
  EXPECT_EQ(ChangedPixels().size(), 45u);
  for (const auto& [p0, p1, p2] : {std::array{b, c, a}, std::array{c, a, b}}) {
    Clear();
    DrawFlat(p0, p1, p2);
    EXPECT_EQ(Coverage(), picture);
  }
}

TEST_F(TriangleTest, TwiceTheAreaOf15OrLessDrawsNothing) {
  DrawFlat(Vertex(0, 0), Vertex(0, 3), Vertex(5, 0));  // 15, though it holds the centre of pixel (0, 0)
  EXPECT_TRUE(ChangedPixels().empty());
  DrawFlat(Vertex(0, 0), Vertex(0, 4), Vertex(4, 0));  // 16
  EXPECT_EQ(ChangedPixels(), (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
}

TEST_F(TriangleTest, TrianglesSharingAnEdgeDrawEachPixelOnce) {
  DrawFlat(Vertex(0, 0), Vertex(0, 64), Vertex(64, 64));
  const auto lower = ChangedPixels();
  Clear();
  DrawFlat(Vertex(0, 0), Vertex(64, 64), Vertex(64, 0));
  const auto upper = ChangedPixels();
  EXPECT_EQ(lower.size(), 6u);
  EXPECT_EQ(upper.size(), 10u);
  std::set<std::pair<int32_t, int32_t>> both(lower.begin(), lower.end());
  both.insert(upper.begin(), upper.end());
  EXPECT_EQ(both.size(), 16u);
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(both.count({x, y}), 1u) << x << "," << y;
  }
}

TEST_F(TriangleTest, FlatTopAndFlatBottomTrianglesUseOnePartEach) {
  // Flat top at y = 0.5; on row 4 the edges are at x = 2.25 and 3.0, and
  // a centre on the right edge is outside.
  DrawFlat(Vertex(8, 8), Vertex(40, 72), Vertex(104, 8));
  EXPECT_EQ(Coverage(), Picture({"................",
                                 ".#####..........",
                                 "..###...........",
                                 "..##............",
                                 "................",
                                 "................",
                                 "................",
                                 "................",
                                 "................",
                                 "................",
                                 "................",
                                 "................"}));
  Clear();
  // Flat bottom on row 4, which is not drawn; the apex at x = 2.5 on row 0
  // is no pixel centre.
  DrawFlat(Vertex(40, 0), Vertex(0, 64), Vertex(96, 64));
  EXPECT_EQ(Coverage(), Picture({"................",
                                 "..##............",
                                 "..###...........",
                                 ".#####..........",
                                 "................",
                                 "................",
                                 "................",
                                 "................",
                                 "................",
                                 "................",
                                 "................",
                                 "................"}));
}

TEST_F(TriangleTest, ClipRectangleCutsRowsAndColumnsWithoutShiftingValues) {
  const ClipVertex p0 = PixelVertex(-3, -2, 0, {0, 0, 0});
  const ClipVertex p1 = PixelVertex(-3, 11, 0, {0, kOne, 0});
  const ClipVertex p2 = PixelVertex(14, -2, 0, {kOne, 0, kOne});
  Draw(&Affine::DrawTriangleColorNoZ, p0, p1, p2);
  const std::vector<uint16_t> whole = colour_;

  Clear();
  rasterizer.SetClipRect(2, 3, 7, 4);  // columns 2 .. 8, rows 3 .. 6
  Draw(&Affine::DrawTriangleColorNoZ, p0, p1, p2);
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      const bool inside = x >= 2 && x < 9 && y >= 3 && y < 7;
      EXPECT_EQ(Colour(x, y), inside ? whole[y * width_ + x] : kBackground) << x << "," << y;
    }
  }
}

TEST_F(TriangleTest, TrianglesOutsideTheClipRectangleAreRejected) {
  rasterizer.SetClipRect(4, 4, 4, 4);
  const std::array<std::array<ClipVertex, 3>, 4> outside = {{
      {PixelVertex(0, 0), PixelVertex(0, 9), PixelVertex(3, 0)},    // left of xmin
      {PixelVertex(8, 0), PixelVertex(8, 9), PixelVertex(12, 0)},   // at xmax
      {PixelVertex(0, 0), PixelVertex(0, 3), PixelVertex(12, 0)},   // above ymin
      {PixelVertex(0, 8), PixelVertex(0, 11), PixelVertex(12, 8)},  // at ymax
  }};
  for (const auto& t : outside) DrawFlat(t[0], t[1], t[2]);
  EXPECT_TRUE(ChangedPixels().empty());
}

TEST_F(TriangleTest, InterlacedRowsAreSkippedButStillStepped) {
  const ClipVertex p0 = Vertex(-40, -24), p1 = Vertex(8, 180), p2 = Vertex(250, 30);
  DrawFlat(p0, p1, p2);
  const std::string whole = Coverage();
  for (const int32_t offset : {0, 1}) {
    Clear();
    rasterizer.interlaceOffset = offset;
    rasterizer.interlaceMask = 1;
    DrawFlat(p0, p1, p2);
    const std::string interlaced = Coverage();
    for (int32_t y = 0; y < height_; ++y) {
      const std::string row = whole.substr(y * (width_ + 1), width_);
      const bool drawn = (y + offset) % 2 == 0;
      EXPECT_EQ(interlaced.substr(y * (width_ + 1), width_), drawn ? row : std::string(width_, '.')) << y;
    }
  }
}

TEST_F(TriangleTest, TopAboveTheBufferIsWalkedFromItsTrueFirstRow) {
  // Its upper vertex lies 40 rows above the buffer; the rows that show have
  // the edges of the unclipped triangle, the left one (inclusive) at
  // x = 10 - (y + 40) / 6, the right one (exclusive) at 10 + (y + 40) / 10.
  DrawFlat(Vertex(160, -640), Vertex(0, 320), Vertex(256, 320));
  for (int32_t y = 0; y < height_; ++y) {
    std::string expected;
    for (int32_t x = 0; x < width_; ++x) {
      const bool inside = 6 * x >= 60 - (y + 40) && 10 * x < 100 + (y + 40);
      expected += inside ? '#' : '.';
    }
    EXPECT_EQ(Coverage().substr(y * (width_ + 1), width_), expected) << y;
  }
}

// Each kind on a right triangle with legs of 5 pixels (the 15 pixels with
// i + j <= 4), with the shared vertex values and three different z and w.
// Expected values were worked out independently of this code.
struct KindCase {
  ShaderKind kind;
  const char* name;
  Affine::TriangleMember noDepth;
  Affine::TriangleMember depth;
  std::array<uint16_t, 15> affine;
  std::array<uint16_t, 15> perspective;
};

const KindCase kKindCases[] = {
    {ShaderKind::Flat, "Flat", &Affine::DrawTriangleFlatNoZ, &Affine::DrawTriangleFlatZ,
     {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
     {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
    {ShaderKind::Lit, "Lit", &Affine::DrawTriangleLitNoZ, &Affine::DrawTriangleLitZ,
     {0xFFFF, 0xCE79, 0xA514, 0x738E, 0x4208, 0xDEFB, 0xB596, 0x8410, 0x528A, 0xC618, 0x9492, 0x630C, 0xA514, 0x738E, 0x8410},
     {0xFFFF, 0xCE79, 0xA514, 0x738E, 0x4208, 0xEF7D, 0xB5B6, 0x8410, 0x4A69, 0xD6BA, 0x9CD3, 0x5AEB, 0xBDD7, 0x738E, 0x94B2}},
    {ShaderKind::Color, "Color", &Affine::DrawTriangleColorNoZ, &Affine::DrawTriangleColorZ,
     {0xF9EF, 0xE9D3, 0xD196, 0xC159, 0xA91C, 0xD331, 0xC2F4, 0xAAB7, 0x9A7B, 0xAC73, 0x9C36, 0x83F9, 0x8594, 0x7557, 0x5ED6},
     {0xF9EF, 0xE9D3, 0xD196, 0xC159, 0xA91C, 0xEAB0, 0xD254, 0xB9F8, 0xA99B, 0xCB71, 0xB2F6, 0xA27A, 0xA493, 0x93B8, 0x75F5}},
    {ShaderKind::ColorLit, "ColorLit", &Affine::DrawTriangleColorLitNoZ, &Affine::DrawTriangleColorLitZ,
     {0xF9EF, 0xB96F, 0x80ED, 0x508B, 0x2847, 0xBACF, 0x820E, 0x514C, 0x30C8, 0x834E, 0x524C, 0x3169, 0x538D, 0x326A, 0x2B6B},
     {0xF9EF, 0xB96F, 0x80ED, 0x508B, 0x2847, 0xD26F, 0x91AE, 0x60EC, 0x3068, 0xAAEF, 0x69AD, 0x38C9, 0x7B4E, 0x41AB, 0x438C}},
    {ShaderKind::Tex, "Tex", &Affine::DrawTriangleTexNoZ, &Affine::DrawTriangleTexZ,
     {0xE3B1, 0x0906, 0x0F1E, 0x1536, 0x3A8B, 0x02EE, 0x2843, 0x2E5B, 0x53B0, 0x222B, 0x4780, 0x4D98, 0x60A5, 0x66BD, 0x7FE2},
     {0xE3B1, 0x0906, 0x0F1E, 0x1536, 0x3A8B, 0x02EE, 0x0906, 0x2E5B, 0x3A8B, 0x222B, 0x2E5B, 0x3473, 0x4168, 0x4D98, 0x60A5}},
    {ShaderKind::TexLit, "TexLit", &Affine::DrawTriangleTexLitNoZ, &Affine::DrawTriangleTexLitZ,
     {0xDB90, 0x00C4, 0x0472, 0x0249, 0x08A2, 0x028C, 0x1822, 0x132D, 0x1925, 0x1988, 0x2440, 0x1A29, 0x3863, 0x2AED, 0x3C01},
     {0xDB90, 0x00C4, 0x0472, 0x0249, 0x08A2, 0x02AC, 0x00A4, 0x132D, 0x10C3, 0x19C9, 0x1BD0, 0x1186, 0x2905, 0x226A, 0x3842}},
    {ShaderKind::TexColor, "TexColor", &Affine::DrawTriangleTexColorNoZ, &Affine::DrawTriangleTexColorZ,
     {0xE0E8, 0x0023, 0x0154, 0x08D1, 0x2049, 0x0127, 0x1801, 0x1A14, 0x290D, 0x1126, 0x23E0, 0x22B3, 0x3063, 0x2C75, 0x2EA1},
     {0xE0E8, 0x0023, 0x0154, 0x08D1, 0x2049, 0x00E7, 0x0043, 0x1994, 0x2069, 0x18E6, 0x1A52, 0x194F, 0x28C4, 0x2A92, 0x2863}},
    {ShaderKind::TexColorLit, "TexColorLit", &Affine::DrawTriangleTexColorLitNoZ, &Affine::DrawTriangleTexColorLitZ,
     {0xD8E8, 0x0022, 0x00CD, 0x0047, 0x0802, 0x00E6, 0x1001, 0x090A, 0x0844, 0x08C4, 0x1220, 0x0907, 0x1841, 0x11E9, 0x1360},
     {0xD8E8, 0x0022, 0x00CD, 0x0047, 0x0802, 0x00C6, 0x0022, 0x08CA, 0x0822, 0x10C5, 0x114B, 0x0865, 0x1883, 0x1108, 0x1841}},
};

// The depths of those pixels; on the perspective path the last, shorter
// block of a row steps z by the reciprocal of its length.
constexpr std::array<uint16_t, 15> kAffineDepths = {0x4000, 0x4666, 0x4CCC, 0x5333, 0x5999, 0x3999, 0x4000, 0x4666,
                                                     0x4CCC, 0x3333, 0x3999, 0x4000, 0x2CCC, 0x3333, 0x2666};
constexpr std::array<uint16_t, 15> kPerspectiveDepths = {0x4000, 0x4666, 0x4CCC, 0x5333, 0x5999, 0x3999, 0x4000, 0x4666,
                                                         0x4CCC, 0x3333, 0x3999, 0x3FFF, 0x2CCC, 0x3333, 0x2666};

TEST_F(TriangleTest, EveryKindGivesItsExactColoursAndDepthsOnBothPaths) {
  BindTexture(kTexels8x8, 8, 8);
  const int32_t z[3] = {0x40000000, 0x20000000, 0x60000000};
  const int32_t w[3] = {kOne, 2 * kOne, kOne / 2};
  const std::pair<int32_t, int32_t> corner[3] = {{0, 0}, {0, 80}, {80, 0}};
  for (const KindCase& c : kKindCases) {
    std::array<ClipVertex, 3> vertices;
    for (int i = 0; i < 3; ++i)
      vertices[i] = KindVertex(c.kind, corner[i].first, corner[i].second, z[i], w[i], kVertexValues[i]);
    for (const uint8_t perspective : {0, 1}) {
      for (const bool depthTest : {false, true}) {
        Clear();
        rasterizer.perspective = perspective;
        Draw(depthTest ? c.depth : c.noDepth, vertices[0], vertices[1], vertices[2]);
        const auto& colours = perspective != 0 ? c.perspective : c.affine;
        const auto& depths = perspective != 0 ? kPerspectiveDepths : kAffineDepths;
        size_t i = 0;
        for (int32_t y = 0; y < height_; ++y) {
          for (int32_t x = 0; x < width_; ++x) {
            const bool covered = x + y <= 4;
            const std::string where = std::string(c.name) + (depthTest ? "Z" : "NoZ") +
                                      (perspective != 0 ? " perspective (" : " affine (") + std::to_string(x) + "," +
                                      std::to_string(y) + ")";
            EXPECT_EQ(Colour(x, y), covered ? colours[i] : kBackground) << where;
            EXPECT_EQ(Depth(x, y), covered && depthTest ? depths[i] : kFarthest) << where;
            if (covered) ++i;
          }
        }
      }
    }
  }
}

TEST_F(TriangleTest, LongTexturedRowsSampleEveryPixelsTexel) {
  // Twice the area is 2^17, so the gradients are exact: u grows by 1/128
  // per pixel and is 0 at x = 0, and on a 257-texel-wide texture whose
  // texel is its column, pixel x reads column 2x mod 256. Rows are 128,
  // 96, 64 and 32 pixels long.
  UseBuffers(136, 4);
  std::vector<uint16_t> columns(257);
  for (size_t i = 0; i < columns.size(); ++i) columns[i] = static_cast<uint16_t>(i);
  BindTexture(columns, 257, 1);
  const ClipVertex p0 = Vertex(0, 0, 0, kOne, {0, 0});
  const ClipVertex p1 = Vertex(0, 64, 0, kOne, {0, kOne});
  const ClipVertex p2 = Vertex(2048, 0, 0, kOne, {kOne, 0});
  for (const auto member : {&Affine::DrawTriangleTexNoZ, &Affine::DrawTriangleTexZ}) {
    Clear();
    Draw(member, p0, p1, p2);
    for (int32_t y = 0; y < 4; ++y) {
      for (int32_t x = 0; x < width_; ++x) {
        EXPECT_EQ(Colour(x, y), x < 32 * (4 - y) ? (2 * x) % 256 : kBackground) << x << "," << y;
      }
    }
  }
}

TEST_F(TriangleTest, FartherPixelsChangeNeitherBufferAndNearerOnesReplaceThem) {
  const ClipVertex p0 = Vertex(0, 0, 0x40000000), p1 = Vertex(0, 64, 0x40000000), p2 = Vertex(64, 0, 0x40000000);
  Draw(&Affine::DrawTriangleFlatZ, p0, p1, p2);
  const ClipVertex q0 = Vertex(0, 0, 0x40010000, kOne, {0, 0, 0}), q1 = Vertex(0, 64, 0x30000000, kOne, {0, 0, 0}),
                   q2 = Vertex(64, 0, 0x40010000, kOne, {0, 0, 0});
  Draw(&Affine::DrawTriangleColorZ, q0, q1, q2);  // nearer only towards p1
  EXPECT_EQ(Colour(0, 0), 0xFFFF);
  EXPECT_EQ(Depth(0, 0), 0x4000);
  EXPECT_EQ(Colour(0, 3), 0x0000);
  EXPECT_LT(Depth(0, 3), 0x4000);
}

}  // namespace
