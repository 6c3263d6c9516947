// The span fillers of the perspective path: 16-pixel blocks whose ends are
// perspective-correct and a shorter last block, the start at xmin, empty
// and inverted spans, and every kind's filler along one row.
#include <array>
#include <climits>
#include <vector>

#include "raster_fixture.h"

namespace {

using Filler = void (swr::SpanEdge::*)(const swr::SpanEdge&, int32_t, int32_t) const;

class SpanTest : public RasterFixture {
 protected:
  // Left edge at (x, y) with its interpolants and their per-pixel
  // changes, right edge at column `end`.
  void SetEdges(int32_t x, int32_t y, int32_t end, const std::vector<int32_t>& values,
                const std::vector<int32_t>& ddx) {
    left_ = swr::SpanEdge{};
    right_ = swr::SpanEdge{};
    gradients_ = swr::PlaneGradients{};
    left_.x = x;
    left_.y = y;
    std::copy(values.begin(), values.end(), left_.values);
    std::copy(ddx.begin(), ddx.end(), gradients_.ddx);
    left_.gradients = &gradients_;
    right_.x = end;
    right_.y = y;
  }
  void Fill(Filler filler, int32_t xmin, int32_t xmax) { (left_.*filler)(right_, xmin, xmax); }
  std::vector<uint16_t> Row(int32_t y, int32_t from, int32_t to) const {
    return std::vector<uint16_t>(colour_.begin() + y * width_ + from, colour_.begin() + y * width_ + to);
  }

  swr::SpanEdge left_;
  swr::SpanEdge right_;
  swr::PlaneGradients gradients_;
};

// A 257 x 1 texture whose texel is its column, so u shows to 1/256.
std::vector<uint16_t> ColumnTexture() {
  std::vector<uint16_t> texels(257);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint16_t>(i);
  return texels;
}

// q = 1.5 falling by 0x900 a pixel, u' = u x q with u = 0x1000 at the
// start, growing by 0x200 a pixel.
constexpr int32_t kQ = 0x18000;
constexpr int32_t kQStep = -0x900;
constexpr int32_t kUPrime = 0x1800;
constexpr int32_t kUStep = 0x200;

TEST_F(SpanTest, BlocksOf16EndPerspectiveCorrectAndTheLastBlockStepsByItsLength) {
  UseBuffers(48, 2);
  BindTexture(ColumnTexture(), 257, 1);
  // Columns: u' / q at x, x + 16 and x + 32 are 0x0FFF, 0x3BBB, 0xEAAB
  // (columns 15, 59, 234), each block stepping linearly between them; a
  // shorter row's last block steps toward its own end instead.
  struct LengthCase {
    int32_t length;
    std::vector<uint16_t> columns;
  };
  const LengthCase cases[] = {
      {15, {15, 18, 21, 23, 26, 29, 31, 34, 37, 39, 42, 44, 47, 50, 52}},
      {16, {15, 18, 21, 24, 26, 29, 32, 35, 37, 40, 43, 46, 48, 51, 54, 56}},
      {17, {15, 18, 21, 24, 26, 29, 32, 35, 37, 40, 43, 46, 48, 51, 54, 56, 59}},
      {40, {15,  18,  21,  24,  26,  29,  32,  35,  37,  40,  43,  46,  48,  51,  54,  56,  59,  70,  81,  92,
            103, 114, 125, 136, 147, 158, 169, 180, 190, 201, 212, 223, 234, 88,  197, 50,  159, 13,  122, 231}},
  };
  for (const LengthCase& c : cases) {
    Clear();
    SetEdges(4, 0, 4 + c.length, {kQ, kUPrime, 0}, {kQStep, kUStep, 0});
    Fill(&swr::SpanEdge::FillSpanTexNoZ, 0, width_);
    EXPECT_EQ(Row(0, 4, 4 + c.length), c.columns) << c.length;
    EXPECT_EQ(ChangedPixels().size(), static_cast<size_t>(c.length)) << c.length;
  }
}

TEST_F(SpanTest, ASpanLeftOfXminStartsThereWithThePlanesValues) {
  UseBuffers(48, 2);
  BindTexture(ColumnTexture(), 257, 1);
  SetEdges(4, 0, 44, {kQ, kUPrime, 0}, {kQStep, kUStep, 0});
  Fill(&swr::SpanEdge::FillSpanTexNoZ, 9, 42);
  const std::vector<uint16_t> expected = {25,  29,  33,  37,  40,  44,  48,  52,  56,  59,  63,  67,  71,  75,  78,  82, 86,
                                          111, 137, 162, 187, 213, 238, 7,   33,  58,  83,  109, 134, 159, 185, 210, 235};
  EXPECT_EQ(Row(0, 9, 42), expected);
  EXPECT_EQ(ChangedPixels().size(), expected.size());

  // The same pixels as a span that begins at column 9 with the values the
  // plane has there.
  Clear();
  SetEdges(9, 0, 44, {kQ + 5 * kQStep, kUPrime + 5 * kUStep, 0}, {kQStep, kUStep, 0});
  Fill(&swr::SpanEdge::FillSpanTexNoZ, 0, 42);
  EXPECT_EQ(Row(0, 9, 42), expected);
}

TEST_F(SpanTest, EmptyAndInvertedSpansDrawNothing) {
  struct EmptyCase {
    int32_t x, end, xmin, xmax;
  };
  const EmptyCase cases[] = {
      {5, 5, 0, 16},                 // left x at the right x
      {9, 3, 0, 16},                 // inverted
      {3, 9, 9, 16},                 // starts at xmax after clipping to xmin
      {3, 9, 0, 3},                  // cut to nothing by xmax
      {INT32_MAX - 4, INT32_MIN, 0, 16},  // the widest inverted span: its length is never scaled
      {INT32_MIN, INT32_MAX, 20, 16},
  };
  for (const EmptyCase& c : cases) {
    for (const Filler filler : {&swr::SpanEdge::FillSpanFlatNoZ, &swr::SpanEdge::FillSpanFlatZ,
                                &swr::SpanEdge::FillSpanColorZ}) {
      SetEdges(c.x, 1, c.end, {kOne, 0x100 << 16, kOne, kOne, kOne}, {0, 0, 0, 0, 0});
      Fill(filler, c.xmin, c.xmax);
    }
    EXPECT_TRUE(ChangedPixels().empty()) << c.x << " .. " << c.end;
  }
}

// Every named filler along row 2 from column 3 to 22: q from 1.0 falling
// by 0xA00 a pixel, z from 0x4000 rising by 0x0123 and a bit, and the
// shared vertex values 0 times q, each changing by its own step. Expected
// values were worked out independently of this code.
struct FillerCase {
  ShaderKind kind;
  Filler noDepth;
  Filler depth;
  std::array<uint16_t, 20> colours;
};

const FillerCase kFillers[] = {
    {ShaderKind::Flat, &swr::SpanEdge::FillSpanFlatNoZ, &swr::SpanEdge::FillSpanFlatZ,
     {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
      0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
    {ShaderKind::Lit, &swr::SpanEdge::FillSpanLitNoZ, &swr::SpanEdge::FillSpanLitZ,
     {0xFFFF, 0xFFDF, 0xF79E, 0xEF7D, 0xEF5D, 0xE71C, 0xDEFB, 0xD6BA, 0xD69A, 0xCE79,
      0xC638, 0xC618, 0xBDF7, 0xB5B6, 0xB596, 0xAD75, 0xA534, 0x8C71, 0x73AE, 0x5AEB}},
    {ShaderKind::Color, &swr::SpanEdge::FillSpanColorNoZ, &swr::SpanEdge::FillSpanColorZ,
     {0xF9EF, 0xFA0F, 0xF22F, 0xEA4F, 0xEA6F, 0xE28F, 0xDAAF, 0xDACF, 0xD2EF, 0xCB0F,
      0xCB2F, 0xC34F, 0xBB6F, 0xBB8F, 0xB3AF, 0xABCF, 0xABEF, 0x948F, 0x7D0F, 0x65AF}},
    {ShaderKind::ColorLit, &swr::SpanEdge::FillSpanColorLitNoZ, &swr::SpanEdge::FillSpanColorLitZ,
     {0xF9EF, 0xF20F, 0xEA0F, 0xDA2E, 0xD22E, 0xCA4E, 0xC24D, 0xB26D, 0xAA6D, 0xA26C,
      0x9A8C, 0x928C, 0x8A8B, 0x828B, 0x7A8B, 0x728A, 0x6A8A, 0x5288, 0x3247, 0x2205}},
    {ShaderKind::Tex, &swr::SpanEdge::FillSpanTexNoZ, &swr::SpanEdge::FillSpanTexZ,
     {0xE3B1, 0x02EE, 0x02EE, 0x0906, 0x2843, 0x2843, 0x2843, 0x4D98, 0x4D98, 0x4D98,
      0x6CD5, 0x72ED, 0x922A, 0x922A, 0x922A, 0xB77F, 0xB77F, 0x2166, 0x1C13, 0x60A5}},
    {ShaderKind::TexLit, &swr::SpanEdge::FillSpanTexLitNoZ, &swr::SpanEdge::FillSpanTexLitZ,
     {0xDB90, 0x02CD, 0x02AD, 0x00E5, 0x2022, 0x2022, 0x2022, 0x3CB4, 0x3C93, 0x3C73,
      0x53B0, 0x5229, 0x6987, 0x6187, 0x6166, 0x74F4, 0x74D4, 0x10C3, 0x09C8, 0x2021}},
    {ShaderKind::TexColor, &swr::SpanEdge::FillSpanTexColorNoZ, &swr::SpanEdge::FillSpanTexColorZ,
     {0xE0E8, 0x00C7, 0x00C7, 0x0043, 0x2001, 0x2001, 0x2001, 0x39EC, 0x3A0C, 0x3A2C,
      0x51EA, 0x5126, 0x68E5, 0x68E5, 0x60E5, 0x7B8F, 0x73AF, 0x10C3, 0x0A89, 0x2062}},
    {ShaderKind::TexColorLit, &swr::SpanEdge::FillSpanTexColorLitNoZ, &swr::SpanEdge::FillSpanTexColorLitZ,
     {0xD8E8, 0x00A6, 0x00A6, 0x0042, 0x2001, 0x1801, 0x1801, 0x31AA, 0x31A9, 0x29A9,
      0x4168, 0x40E4, 0x48A3, 0x48A3, 0x40A3, 0x526A, 0x4A6A, 0x0861, 0x0124, 0x0820}},
};

constexpr std::array<uint16_t, 20> kFillerDepths = {0x4000, 0x4123, 0x4246, 0x4369, 0x448D, 0x45B0, 0x46D3,
                                                    0x47F6, 0x491A, 0x4A3D, 0x4B60, 0x4C83, 0x4DA7, 0x4ECA,
                                                    0x4FED, 0x5111, 0x5234, 0x5357, 0x547A, 0x559E};

// The change per pixel of u', v', r', g', b' and light'.
constexpr SharedVertexValues kPrimeSteps = {0x0400, 0x0180, -0x0C00, -0x0100, -0x0500, -0xC0000};

TEST_F(SpanTest, EveryKindsFillerGivesItsExactColoursAndDepths) {
  UseBuffers(32, 4);
  BindTexture(kTexels8x8, 8, 8);
  for (const FillerCase& c : kFillers) {
    const std::vector<int32_t> varyings = KindVaryings(c.kind, kVertexValues[0]);
    const std::vector<int32_t> varyingSteps = KindVaryings(c.kind, kPrimeSteps);
    for (const bool depthTest : {false, true}) {
      // q (kinds with varyings), z (Z fillers), then the varyings times q.
      std::vector<int32_t> values;
      std::vector<int32_t> ddx;
      if (!varyings.empty()) {
        values.push_back(kOne);
        ddx.push_back(-0xA00);
      }
      if (depthTest) {
        values.push_back(0x40000000);
        ddx.push_back(0x01234567);
      }
      for (size_t k = 0; k < varyings.size(); ++k) {
        values.push_back(varyings[k]);  // times q = 1.0
        ddx.push_back(varyingSteps[k]);
      }
      Clear();
      SetEdges(3, 2, 23, values, ddx);
      Fill(depthTest ? c.depth : c.noDepth, 0, width_);
      EXPECT_EQ(ChangedPixels().size(), 20u);
      for (int32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(Colour(3 + i, 2), c.colours[i]) << static_cast<int>(c.kind) << " pixel " << i;
        EXPECT_EQ(Depth(3 + i, 2), depthTest ? kFillerDepths[i] : kFarthest) << static_cast<int>(c.kind) << " pixel " << i;
      }
    }
  }
}

}  // namespace
