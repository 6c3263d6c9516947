// The pixel stage's rules, reached through the point plotters: the colour
// rule of each kind, the texel address, the colour key and the depth test.
#include <vector>

#include "raster_fixture.h"

namespace {

using Base = swr::RasterizerTemplateShaderBase;

// One half in the fixed-point scale of kOne, as the address cases read it: v = kHalf is the v =
// 0.5 that reads row 4 of an 8 x 8 texture.
constexpr int32_t kHalf = 0x8000;

// One row of the colour table: the plotter to call, the varyings copied into the vertex in order,
// the single texel bound as a 1 x 1 texture, the colour the pixel must then hold, and a label
// printed when it does not.
struct ColourCase {
  const char* what;
  Base::PointMember member;
  std::vector<int32_t> varyings;
  uint16_t texel;
  uint16_t expected;
};

class PixelStageTest : public RasterFixture {
 protected:
  // Plots one point at pixel (3, 2) and returns its colour.
  uint16_t Plot(Base::PointMember member, const std::vector<int32_t>& varyings, int32_t z = 0) {
    // Every plot lands on the same pixel, so after Clear() the colour read back is only what this
    // call wrote; varyings past those given keep whatever PixelVertex put there.
    ClipVertex vertex = PixelVertex(3, 2, z);
    std::copy(varyings.begin(), varyings.end(), vertex.varyings);
    (rasterizer.*member)(&vertex);
    return Colour(3, 2);
  }
};

// Colours are 5-6-5. With a white texel TexLit at light 255 gives 0xF7DE, that is 30, 62, 30, one
// step under white, while Lit and ColorLit at 255 give full white; 0x7BEF is 15, 31, 15. Light
// above 255 acts as 255 and negative light as black. The Color rows show a channel's out-of-range
// value reaching its neighbours' bits: red 0x10102 carries out of the 16-bit colour to 0, and blue
// -1 gives 0x1FFF.
TEST_F(PixelStageTest, EachKindCombinesTexelColourAndLightByItsRule) {
  const ColourCase cases[] = {
      {"flat is white", &Base::DrawPointFlatNoZ, {}, 0, 0xFFFF},
      {"lit 255", &Base::DrawPointLitNoZ, {255 * kOne}, 0, 0xFFFF},
      {"lit 128", &Base::DrawPointLitNoZ, {128 * kOne}, 0, 0x7BEF},
      {"lit 8", &Base::DrawPointLitNoZ, {8 * kOne}, 0, 0x0020},
      {"lit 1", &Base::DrawPointLitNoZ, {kOne}, 0, 0x0000},
      {"lit negative", &Base::DrawPointLitNoZ, {-kOne}, 0, 0x0000},
      {"lit 300 as 255", &Base::DrawPointLitNoZ, {300 * kOne}, 0, 0xFFFF},
      {"color white", &Base::DrawPointColorNoZ, {kOne, kOne, kOne}, 0, 0xFFFF},
      {"color half", &Base::DrawPointColorNoZ, {kHalf, kHalf, kHalf}, 0, 0x7BEF},
      {"color red", &Base::DrawPointColorNoZ, {kOne, 0, 0}, 0, 0xF800},
      {"color red 0x10101 still 31", &Base::DrawPointColorNoZ, {0x10101, 0, 0}, 0, 0xF800},
      {"color red 0x10102 carries out", &Base::DrawPointColorNoZ, {0x10102, 0, 0}, 0, 0x0000},
      {"color blue -1 added unmasked", &Base::DrawPointColorNoZ, {0, 0, -1}, 0, 0x1FFF},
      {"color red -1", &Base::DrawPointColorNoZ, {-1, 0, 0}, 0, 0xF800},
      {"color green -1", &Base::DrawPointColorNoZ, {0, -1, 0}, 0, 0xFFE0},
      {"colorlit white 255", &Base::DrawPointColorLitNoZ, {kOne, kOne, kOne, 255 * kOne}, 0, 0xFFFF},
      {"colorlit mixed 255", &Base::DrawPointColorLitNoZ, {kOne, kHalf, 0, 255 * kOne}, 0, 0xFBE0},
      {"colorlit 31", &Base::DrawPointColorLitNoZ, {kOne, kOne, kOne, 31 * kOne}, 0, 0x18E3},
      {"colorlit 256 as 255", &Base::DrawPointColorLitNoZ, {kOne, kOne, kOne, 256 * kOne}, 0, 0xFFFF},
      {"colorlit 1", &Base::DrawPointColorLitNoZ, {kOne, kOne, kOne, kOne}, 0, 0x0000},
      {"colorlit negative", &Base::DrawPointColorLitNoZ, {kOne, kOne, kOne, -kOne}, 0, 0x0000},
      {"tex copies the texel", &Base::DrawPointTexNoZ, {0, 0}, 0x1234, 0x1234},
      {"texlit white 255", &Base::DrawPointTexLitNoZ, {0, 0, 255 * kOne}, 0xFFFF, 0xF7DE},
      {"texlit 0x1234 at 255", &Base::DrawPointTexLitNoZ, {0, 0, 255 * kOne}, 0x1234, 0x0A13},
      {"texlit 128", &Base::DrawPointTexLitNoZ, {0, 0, 128 * kOne}, 0xFFFF, 0x7BEF},
      {"texlit 31", &Base::DrawPointTexLitNoZ, {0, 0, 31 * kOne}, 0xFFFF, 0x18E3},
      {"texlit 300 as 255", &Base::DrawPointTexLitNoZ, {0, 0, 300 * kOne}, 0xFFFF, 0xF7DE},
      {"texlit red", &Base::DrawPointTexLitNoZ, {0, 0, 255 * kOne}, 0xF800, 0xF000},
      {"texlit negative", &Base::DrawPointTexLitNoZ, {0, 0, -kOne}, 0xFFFF, 0x0000},
      {"texcolor white keeps the texel", &Base::DrawPointTexColorNoZ, {0, 0, kOne, kOne, kOne}, 0x1234, 0x1234},
      {"texcolor half red no blue", &Base::DrawPointTexColorNoZ, {0, 0, kHalf, kOne, 0}, 0xFFFF, 0x7FE0},
      {"texcolor black is written", &Base::DrawPointTexColorNoZ, {0, 0, 0, 0, 0}, 0x1234, 0x0000},
      {"texcolorlit white 255", &Base::DrawPointTexColorLitNoZ, {0, 0, kOne, kOne, kOne, 255 * kOne}, 0xFFFF, 0xF7DE},
      {"texcolorlit 0x1234", &Base::DrawPointTexColorLitNoZ, {0, 0, kOne, kOne, kOne, 255 * kOne}, 0x1234, 0x0A13},
      {"texcolorlit 128", &Base::DrawPointTexColorLitNoZ, {0, 0, kOne, kOne, kOne, 128 * kOne}, 0xFFFF, 0x7BEF},
  };
  // Clearing per case keeps one case's pixel from showing in the next, and a 1 x 1 texture lets
  // any u, v read the one texel.
  for (const ColourCase& c : cases) {
    Clear();
    BindTexture({c.texel}, 1, 1);
    EXPECT_EQ(Plot(c.member, c.varyings), c.expected) << c.what;
  }
}

// Each texel holds its own index, so the plotted colour names the texel read. The expected indices
// follow column = (fraction of u x (width - 1)) >> 16 and row = height - 1 - ((fraction of v x
// (height - 1)) >> 16): for 64 x 32 at u = 1.5, v = 0.25, column (0x8000 x 63) >> 16 = 31, row 31
// - ((0x4000 x 31) >> 16) = 24, index 24 x 64 + 31 = 1567.
TEST_F(PixelStageTest, TexelAddressUsesTheFractionsScaledByOneLessThanTheSize) {
  struct AddressCase {
    int32_t width, height, u, v;
    uint16_t index;
  };
  const AddressCase cases[] = {
      {64, 32, kHalf, 0, 2015},               // column 31 of row 31: v = 0 is the last stored row
      {64, 32, kOne, kOne, 1984},             // the coordinates wrap to 0
      {64, 32, kOne + kHalf, kOne / 4, 1567},
      {64, 32, 0xFFFF, 0xFFFF, 126},          // column 62 of row 1: the last column and row 0 are never read
      {8, 8, -kOne / 4, 0, 61},               // u = -0.25 reads column 5, as 0.75 does
      {8, 8, 3 * kOne / 4, 0, 61},
      {8, 8, 0, kHalf, 32},                   // v = 0.5 reads row 4
      {3, 5, kHalf, kHalf, 7},                // row 2, column 1
      {2, 2, 12345, 54321, 2},                // row 1, column 0 everywhere
      {1, 1, 0x7654, 0x3210, 0},
  };
  for (const AddressCase& c : cases) {
    Clear();
    // The largest case has 64 x 32 = 2048 texels, so every index fits a 16-bit texel.
    std::vector<uint16_t> texels(static_cast<size_t>(c.width) * c.height);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint16_t>(i);
    BindTexture(texels, c.width, c.height);
    EXPECT_EQ(Plot(&Base::DrawPointTexNoZ, {c.u, c.v}), c.index) << c.width << "x" << c.height << " " << c.u << "," << c.v;
  }
}

TEST_F(PixelStageTest, KeyTexelLeavesTheColourButStillWritesTheDepth) {
  // With the colour key on, as the fixture leaves it, a texel of 0xF810 is not drawn: the pixel
  // keeps kBackground, yet the depth buffer still takes z >> 16 = 0x1234.
  BindTexture({0xF810}, 1, 1);
  EXPECT_EQ(Plot(&Base::DrawPointTexZ, {0, 0}, 0x1234 << 16), kBackground);
  EXPECT_EQ(Depth(3, 2), 0x1234);

  // With the key off the same texel is drawn like any other, and a white colour leaves TexColor's
  // texel unchanged.
  gSwrContext.colorKeyEnabled = 0;
  EXPECT_EQ(Plot(&Base::DrawPointTexColorNoZ, {0, 0, kOne, kOne, kOne}), 0xF810);

  // The key is compared with the raw texel, before light or colour.
  gSwrContext.colorKeyEnabled = 1;
  BindTexture({0xF811}, 1, 1);
  // The texel 0xF811 is not the key, so it passes the key test; blue 61681 scales its blue of 17
  // down to 16, giving exactly the key's colour, which is written anyway.
  EXPECT_EQ(Plot(&Base::DrawPointTexColorNoZ, {0, 0, kOne, kOne, 61681}), 0xF810);
}

TEST_F(PixelStageTest, DepthPassesOnEqualAndIsWrittenBeforeTheColour) {
  SetDepth(3, 2, 0x1234);
  // z >> 16 = 0x1235 is above the stored 0x1234, so the test fails and neither buffer changes.
  EXPECT_EQ(Plot(&Base::DrawPointFlatZ, {}, 0x1235 << 16), kBackground);
  EXPECT_EQ(Depth(3, 2), 0x1234);
  // Only z >> 16 is compared, so the low 0xFFFF is dropped, the depths are equal and the point
  // passes; the depth written is still 0x1234.
  EXPECT_EQ(Plot(&Base::DrawPointFlatZ, {}, (0x1234 << 16) | 0xFFFF), 0xFFFF);
  EXPECT_EQ(Depth(3, 2), 0x1234);

  Clear();  // 0xFFFF accepts every depth, z >> 16 being unsigned
  EXPECT_EQ(Plot(&Base::DrawPointFlatZ, {}, -1), 0xFFFF);
  EXPECT_EQ(Depth(3, 2), 0xFFFF);

  Clear();
  // A NoZ plotter draws at any z and leaves the depth Clear() set.
  EXPECT_EQ(Plot(&Base::DrawPointFlatNoZ, {}, 0x0100 << 16), 0xFFFF);
  EXPECT_EQ(Depth(3, 2), kFarthest) << "a NoZ member never writes depth";
}

TEST_F(PixelStageTest, InterlaceDrawsEvenOrOddRows) {
  // Draws column 0 of rows 0 to 3 on a freshly cleared page and returns a '#' for each row that
  // turned white and a '.' for each that did not.
  const auto rowsDrawn = [this](int32_t offset) {
    Clear();
    rasterizer.interlaceOffset = offset;
    rasterizer.interlaceMask = 1;
    std::string rows;
    for (int32_t y = 0; y < 4; ++y) {
      const ClipVertex vertex = PixelVertex(0, y);
      rasterizer.DrawPointFlatNoZ(&vertex);
      rows += Colour(0, y) == 0xFFFF ? '#' : '.';
    }
    return rows;
  };
  EXPECT_EQ(rowsDrawn(0), "#.#.");
  EXPECT_EQ(rowsDrawn(1), ".#.#");
}

}  // namespace
