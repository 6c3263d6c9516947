// The point plotters of every kind and depth mode, the clip rectangle,
// and the virtual operations with the members each install puts in place.
#include <array>

#include "raster_fixture.h"

namespace {

using Base = swr::RasterizerTemplateShaderBase;
using Affine = swr::RasterizerSubdivAffine;

// Adds nothing to the fixture; the tests use its page, texture and rasterizer as they stand.
class PointTest : public RasterFixture {};

// One shader kind's NoZ and Z plotters, with the varyings, texel and colour that must come out of
// both; the values repeat rows of the pixel stage test, as Lit at 128 gives 0x7BEF there and here.
struct PointKindCase {
  ShaderKind kind;
  Base::PointMember noDepth;
  Base::PointMember depth;
  std::vector<int32_t> varyings;
  uint16_t texel;
  uint16_t expected;
};

const PointKindCase kPointKinds[] = {
    {ShaderKind::Flat, &Base::DrawPointFlatNoZ, &Base::DrawPointFlatZ, {}, 0, 0xFFFF},
    {ShaderKind::Lit, &Base::DrawPointLitNoZ, &Base::DrawPointLitZ, {128 << 16}, 0, 0x7BEF},
    {ShaderKind::Color, &Base::DrawPointColorNoZ, &Base::DrawPointColorZ, {kOne, 0, 0}, 0, 0xF800},
    {ShaderKind::ColorLit, &Base::DrawPointColorLitNoZ, &Base::DrawPointColorLitZ, {kOne, 0x8000, 0, 255 << 16}, 0, 0xFBE0},
    {ShaderKind::Tex, &Base::DrawPointTexNoZ, &Base::DrawPointTexZ, {0, 0}, 0x1234, 0x1234},
    {ShaderKind::TexLit, &Base::DrawPointTexLitNoZ, &Base::DrawPointTexLitZ, {0, 0, 255 << 16}, 0xFFFF, 0xF7DE},
    {ShaderKind::TexColor, &Base::DrawPointTexColorNoZ, &Base::DrawPointTexColorZ, {0, 0, 0x8000, kOne, 0}, 0xFFFF, 0x7FE0},
    {ShaderKind::TexColorLit, &Base::DrawPointTexColorLitNoZ, &Base::DrawPointTexColorLitZ,
     {0, 0, kOne, kOne, kOne, 255 << 16}, 0xF800, 0xF000},
};

// The stored depth 0x4000 lies between the two points' z >> 16 values, 0x3000 and 0x5000. The NoZ
// plotter draws the farther point and leaves 0x4000; the Z plotter rejects it and then, on the
// same page, accepts the nearer one and writes 0x3000.
TEST_F(PointTest, EveryKindPlotsItsColourAndTheZMembersTestAndWriteDepth) {
  for (const PointKindCase& c : kPointKinds) {
    BindTexture({c.texel}, 1, 1);
    ClipVertex nearer = PixelVertex(5, 4, 0x3000 << 16);
    std::copy(c.varyings.begin(), c.varyings.end(), nearer.varyings);
    // A copy that differs only in z, so both points would give the same colour and only the depth
    // test tells them apart.
    ClipVertex farther = nearer;
    farther.z = 0x5000 << 16;

    Clear();
    SetDepth(5, 4, 0x4000);
    (rasterizer.*c.noDepth)(&farther);
    EXPECT_EQ(Colour(5, 4), c.expected) << static_cast<int>(c.kind);
    EXPECT_EQ(Depth(5, 4), 0x4000) << static_cast<int>(c.kind);
    // Exactly one pixel may differ from the cleared page.
    EXPECT_EQ(ChangedPixels().size(), 1u);

    Clear();
    SetDepth(5, 4, 0x4000);
    (rasterizer.*c.depth)(&farther);
    EXPECT_EQ(Colour(5, 4), kBackground) << static_cast<int>(c.kind);
    EXPECT_EQ(Depth(5, 4), 0x4000) << static_cast<int>(c.kind);
    (rasterizer.*c.depth)(&nearer);
    EXPECT_EQ(Colour(5, 4), c.expected) << static_cast<int>(c.kind);
    EXPECT_EQ(Depth(5, 4), 0x3000) << static_cast<int>(c.kind);
  }
}

TEST_F(PointTest, PointsOutsideTheClipRectangleAreDropped) {
  rasterizer.SetClipRect(0, 0, 16, 10);
  struct DropCase {
    int32_t x, y;
    bool drawn;
  };
  // Coordinates are sixteenths of a pixel, and a negative fraction still counts as outside; the
  // last two cases set column 16, which is clipXMax, against column 15.
  const DropCase cases[] = {
      {-1, 5 * 16, false},  // column -1
      {5 * 16, -8, false},  // row -1
      {5 * 16, 10 * 16, false},  // row clipYMax
      {5 * 16, 9 * 16 + 15, true},  // row clipYMax - 1
      {16 * 16, 0, false},
      {15 * 16 + 15, 0, true},
  };
  for (const DropCase& c : cases) {
    Clear();
    const ClipVertex vertex = Vertex(c.x, c.y);
    rasterizer.DrawPointFlatNoZ(&vertex);
    EXPECT_EQ(ChangedPixels().size(), c.drawn ? 1u : 0u) << c.x << "," << c.y;
  }
}

TEST_F(PointTest, SetClipRectMovesNegativeEdgesToZero) {
  // The clip is given as origin and extent: -5 + 10 puts the far edges at 5, and the negative
  // origin becomes 0 without moving them.
  rasterizer.SetClipRect(-5, -5, 10, 10);
  EXPECT_EQ((std::array{rasterizer.clipXMin, rasterizer.clipYMin, rasterizer.clipXMax, rasterizer.clipYMax}),
            (std::array{0, 0, 5, 5}));
  // A width of -10 gives a far edge of 3 - 10 = -7, which becomes 0, below clipXMin, while the
  // rows end at 2 + 4 = 6.
  rasterizer.SetClipRect(3, 2, -10, 4);
  EXPECT_EQ((std::array{rasterizer.clipXMin, rasterizer.clipYMin, rasterizer.clipXMax, rasterizer.clipYMax}),
            (std::array{3, 2, 0, 6}));
}

TEST_F(PointTest, NothingIsDrawnBeforeAMemberIsInstalled) {
  // A rasterizer that was never given a shader: perspective on, no minimum area, no varyings, and
  // draws through IRasterizer that leave the page unchanged.
  swr::RasterizerSubdivAffine fresh;
  EXPECT_EQ(fresh.perspective, 1);
  EXPECT_EQ(fresh.perspectiveMinArea, 0);
  EXPECT_EQ(fresh.GetVaryingCount(), 0);
  fresh.SetColorBufferSize(width_, height_);
  fresh.SetClipRect(0, 0, width_, height_);
  const ClipVertex a = PixelVertex(0, 0), b = PixelVertex(0, 5), c = PixelVertex(5, 0);
  swr::IRasterizer& through = fresh;
  through.DrawPoint(&a);
  through.DrawLine(&a, &c);
  through.DrawTriangle(&a, &b, &c);
  EXPECT_TRUE(ChangedPixels().empty());
}

// The members SetShader must install for one kind, each pair indexed by the depth flag as 0 or 1;
// points and lines come from the shared base, triangles from the affine rasterizer.
struct InstallCase {
  ShaderKind kind;
  int32_t varyings;
  Base::PointMember points[2];
  Base::LineMember lines[2];
  Affine::TriangleMember triangles[2];
};

// The varying counts add up by part of a kind, 2 for texture coordinates, 3 for colour and 1 for
// light, so TexColorLit has 2 + 3 + 1 = 6.
const InstallCase kInstalls[] = {
    {ShaderKind::Flat, 0, {&Base::DrawPointFlatNoZ, &Base::DrawPointFlatZ}, {&Base::DrawLineFlatNoZ, &Base::DrawLineFlatZ},
     {&Affine::DrawTriangleFlatNoZ, &Affine::DrawTriangleFlatZ}},
    {ShaderKind::Lit, 1, {&Base::DrawPointLitNoZ, &Base::DrawPointLitZ}, {&Base::DrawLineLitNoZ, &Base::DrawLineLitZ},
     {&Affine::DrawTriangleLitNoZ, &Affine::DrawTriangleLitZ}},
    {ShaderKind::Color, 3, {&Base::DrawPointColorNoZ, &Base::DrawPointColorZ},
     {&Base::DrawLineColorNoZ, &Base::DrawLineColorZ}, {&Affine::DrawTriangleColorNoZ, &Affine::DrawTriangleColorZ}},
    {ShaderKind::ColorLit, 4, {&Base::DrawPointColorLitNoZ, &Base::DrawPointColorLitZ},
     {&Base::DrawLineColorLitNoZ, &Base::DrawLineColorLitZ},
     {&Affine::DrawTriangleColorLitNoZ, &Affine::DrawTriangleColorLitZ}},
    {ShaderKind::Tex, 2, {&Base::DrawPointTexNoZ, &Base::DrawPointTexZ}, {&Base::DrawLineTexNoZ, &Base::DrawLineTexZ},
     {&Affine::DrawTriangleTexNoZ, &Affine::DrawTriangleTexZ}},
    {ShaderKind::TexLit, 3, {&Base::DrawPointTexLitNoZ, &Base::DrawPointTexLitZ},
     {&Base::DrawLineTexLitNoZ, &Base::DrawLineTexLitZ}, {&Affine::DrawTriangleTexLitNoZ, &Affine::DrawTriangleTexLitZ}},
    {ShaderKind::TexColor, 5, {&Base::DrawPointTexColorNoZ, &Base::DrawPointTexColorZ},
     {&Base::DrawLineTexColorNoZ, &Base::DrawLineTexColorZ},
     {&Affine::DrawTriangleTexColorNoZ, &Affine::DrawTriangleTexColorZ}},
    {ShaderKind::TexColorLit, 6, {&Base::DrawPointTexColorLitNoZ, &Base::DrawPointTexColorLitZ},
     {&Base::DrawLineTexColorLitNoZ, &Base::DrawLineTexColorLitZ},
     {&Affine::DrawTriangleTexColorLitNoZ, &Affine::DrawTriangleTexColorLitZ}},
};

TEST_F(PointTest, SetShaderInstallsTheKindsMembersForTheDepthFlag) {
  for (const InstallCase& c : kInstalls) {
    for (const int32_t depthTest : {0, 1}) {
      // The depth flag is passed as 7 rather than 1, so a nonzero flag other than 1 must still
      // select the Z members.
      rasterizer.SetShader(c.kind, depthTest == 0 ? 0 : 7);
      EXPECT_EQ(rasterizer.GetVaryingCount(), c.varyings);
      // Member pointers are compared with == inside EXPECT_TRUE, and the kind and flag streamed
      // after it name the failing case.
      EXPECT_TRUE(rasterizer.drawPointFn == c.points[depthTest]) << static_cast<int>(c.kind) << " " << depthTest;
      EXPECT_TRUE(rasterizer.drawLineFn == c.lines[depthTest]) << static_cast<int>(c.kind) << " " << depthTest;
      EXPECT_TRUE(rasterizer.drawTriangleFn == c.triangles[depthTest]) << static_cast<int>(c.kind) << " " << depthTest;
    }
  }
}

TEST_F(PointTest, VirtualOperationsCallTheInstalledMembers) {
  // Installs the Color members with the depth test, so each call through the interface below must
  // reach them.
  rasterizer.SetShader(ShaderKind::Color, 1);
  swr::IRasterizer& through = rasterizer;
  const ClipVertex a = PixelVertex(0, 0, 0x100 << 16, {kOne, 0, 0});
  const ClipVertex b = PixelVertex(0, 4, 0x100 << 16, {kOne, 0, 0});
  const ClipVertex c = PixelVertex(4, 0, 0x100 << 16, {kOne, 0, 0});
  through.DrawTriangle(&a, &b, &c);
  // The triangle covers ten pixels, and the depth at (1, 1) is z >> 16 of its vertices, 0x100.
  EXPECT_EQ(ChangedPixels().size(), 10u);
  EXPECT_EQ(Depth(1, 1), 0x100);
  Clear();
  through.DrawLine(&a, &c);
  // Four pixels for a line from column 0 to column 4 on row 0, so one end column is left out.
  EXPECT_EQ(ChangedPixels().size(), 4u);
  Clear();
  const ClipVertex point = PixelVertex(9, 9, 0, {0, 0, kOne});
  through.DrawPoint(&point);
  // Blue kOne alone gives 0x001F, so the point went through the installed Color plotter and not a
  // flat one, which would give white.
  EXPECT_EQ(Colour(9, 9), 0x001F);
}

}  // namespace
