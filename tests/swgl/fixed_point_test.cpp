// Expected values are the routines' documented results or were worked out
// apart from this code (by hand, or a separate model of the seed-and-Newton
// steps).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "swgl/fixed_point.h"

namespace {

struct Case {
  int32_t input;
  int32_t expected;
};

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A radian angle in 16.16, rounded to the nearest unit.
int32_t Radians(double angle) { return static_cast<int32_t>(std::lround(angle * 65536.0)); }

TEST(FixedPointTables, SeedsAndSineTableHoldTheirRuleValues) {
  const uint16_t reciprocal[] = {32768, 29127, 26214, 23831, 21845, 20164, 18724, 17476};
  const uint16_t recipSqrt[] = {46340, 43690, 41448, 39519, 37837, 36352, 35030, 33842};
  for (int i = 0; i < kFxSeedCount; ++i) {
    EXPECT_EQ(FxReciprocalSeeds[i], reciprocal[i]) << i;
    EXPECT_EQ(FxRecipSqrtSeeds[i], recipSqrt[i]) << i;
  }
  const uint16_t sineStart[] = {0, 100, 201, 301, 402, 503, 603, 704};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(FxSineTable[i], sineStart[i]) << i;
  EXPECT_EQ(FxSineTable[341], 32767);  // sin(pi / 6) x 65535 = 32767.5
  EXPECT_EQ(FxSineTable[1022], 65534);
  EXPECT_EQ(FxSineTable[1023], 65534);
}

TEST(FixedPointReciprocal, TableValuesAndEdges) {
  const Case cases[] = {
      {0x10000, 0x10000}, {0x20000, 0x8000},  {0x8000, 0x20000}, {0x30000, 21845}, {100 << 16, 655},
      {-0x10000, -0x10000}, {0, 0x7FFFFFFF},  {0x7FFF, 131073},
      // Below 8 the seed index is 0 and the result falls short: 2^32 / 7
      // is 613566756.
      {7, 419430400},
      // The seed shifted 15 places up leaves no bit of 1's reciprocal.
      {1, 0},
      // The extremes wrap instead of overflowing.
      {kMax, 2}, {kMin, -30},
  };
  for (const Case& c : cases) EXPECT_EQ(FxReciprocal(c.input), c.expected) << c.input;
}

TEST(FixedPointReciprocal, PreciseVariantCorrectsWithMoreBits) {
  const Case cases[] = {
      {0x10000, 0x10000}, {0x30000, 21845}, {7 << 16, 9362}, {-0x50000, -13107}, {0, 0x7FFFFFFF},
      // 2^32 / 12345 = 347911.49; the plain reciprocal gives 347914.
      {12345, 347911},
  };
  for (const Case& c : cases) EXPECT_EQ(FxReciprocalPrecise(c.input), c.expected) << c.input;
  EXPECT_EQ(FxReciprocal(12345), 347914);
}

TEST(FixedPointRecipSqrt, TableValuesAndEdges) {
  const Case cases[] = {
      {0x10000, 0x10000}, {0x20000, 46341}, {0x40000, 32767}, {0x4000, 0x20000}, {100 << 16, 6553},
      {3 << 16, 37836},   // 1 / sqrt 3 = 0.57735 -> 37837.2, one unit low
      {0, 0x7FFFFFFF},    {1, 16785446}, {kMax, 362},
  };
  for (const Case& c : cases) EXPECT_EQ(FxRecipSqrt(c.input), c.expected) << c.input;
}

TEST(FixedPointSqrt, SixNewtonStepsFromHalfOfAPlusOne) {
  const Case cases[] = {
      {0x10000, 0x10000}, {0x4000, 0x8000}, {2 << 16, 92682}, {4 << 16, 131069},
      // Zero halves the start six times.
      {0, 512},
  };
  for (const Case& c : cases) EXPECT_EQ(FxSqrt(c.input), c.expected) << c.input;
}

TEST(FixedPointTrig, SineAndCosineAtTheQuarterPoints) {
  const double pi = 3.14159265358979323846;
  const Case sines[] = {{Radians(0), 0},           {Radians(pi / 2), 65534},       {Radians(pi / 6), 32767},
                        {Radians(-pi / 6), -32767}, {Radians(pi), 0},              {Radians(3 * pi / 2), -65534}};
  for (const Case& c : sines) EXPECT_EQ(FxSin(c.input), c.expected) << c.input;
  const Case cosines[] = {{Radians(0), 65534}, {Radians(pi / 2), 0}, {Radians(pi), -65534}};
  for (const Case& c : cosines) EXPECT_EQ(FxCos(c.input), c.expected) << c.input;
}

TEST(FixedPointTrig, NegativeAnglesComeBackByWholeTurns) {
  const int32_t angles[] = {0, Radians(0.5), Radians(3.0), 12345};
  for (const int32_t angle : angles) {
    EXPECT_EQ(FxSin(angle - kFxFullCircle), FxSin(angle)) << angle;
    EXPECT_EQ(FxCos(angle - 2 * kFxFullCircle), FxCos(angle)) << angle;
  }
  // The extreme angles reduce without overflow.
  EXPECT_EQ(FxSin(kMin), -62315);
  EXPECT_EQ(FxCos(kMin), 20289);
  EXPECT_EQ(FxSin(kMax), 0);
}

TEST(FixedPointDivMod, FloorQuotientAndNonNegativeRemainder) {
  struct DivCase {
    int32_t a, b, q, r;
  };
  const DivCase cases[] = {
      {-7, 16, -1, 9}, {32, 16, 2, 0}, {-32, 16, -2, 0}, {-100, 7, -15, 5}, {100, 7, 14, 2},
      {0, 5, 0, 0},    {kMin, 16, kMin / 16, 0},          {kMin, 7, -306783379, 5},
      {5, 0, 0, 5},  // a zero divisor gives q = 0, r = a
  };
  for (const DivCase& c : cases) {
    int32_t q = 99, r = 99;
    EXPECT_EQ(DivMod(c.a, c.b, &q, &r), c.q) << c.a << " / " << c.b;
    EXPECT_EQ(q, c.q) << c.a << " / " << c.b;
    EXPECT_EQ(r, c.r) << c.a << " / " << c.b;
  }
}

TEST(FixedPointConvert, FloatsTruncateAndSaturate) {
  struct FloatCase {
    float input;
    int32_t expected;
  };
  const FloatCase cases[] = {
      {1.0f, 0x10000},  {-1.5f, -0x18000}, {12.5f, 12 * 65536 + 32768}, {1.0f / 65536.0f * 0.75f, 0},
      {-0.00001f, 0},   {40000.0f, kMax},  {-40000.0f, kMin},             {std::nanf(""), 0},
      {std::numeric_limits<float>::infinity(), kMax},
  };
  for (const FloatCase& c : cases) EXPECT_EQ(FloatToFixed(c.input), c.expected) << c.input;
}

TEST(FixedPointWrap, ProductSumsKeepTheirLowBits) {
  EXPECT_EQ(FxMul(0x20000, 0x30000), 0x60000);
  EXPECT_EQ(FxMul(-0x8000, 0x10000), -0x8000);
  // 256.0 x 256.0 = 65536.0 wraps to 0 in 16.16.
  EXPECT_EQ(FxMul(0x1000000, 0x1000000), 0);
  // Four products of kMin x kMin sum to 2^64, which wraps to 0.
  uint64_t sum = 0;
  for (int i = 0; i < 4; ++i) sum += FxProduct(kMin, kMin);
  EXPECT_EQ(FxSumShift16(sum), 0);
  EXPECT_EQ(FxSumShift16(FxProduct(kMin, kMin) + FxProduct(3, 0x10000)), 3);
  EXPECT_EQ(WrapAdd32(kMax, 1), kMin);
  EXPECT_EQ(WrapNeg32(kMin), kMin);
}

}  // namespace
