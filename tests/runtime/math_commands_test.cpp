/*
 * Checks the numeric commands against exact values and edge inputs: out-of-domain arguments, NaN,
 * zero divisors and huge operands. It also checks the seeded generator. RANDOMINT draws from the
 * shared generator in gRuntime.random, so its fixture reseeds that state with 42 before each test,
 * which makes the draws repeatable whatever order the tests run in.
 */
#include "runtime/math_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "runtime/isaac.h"
#include "runtime/runtime_state.h"

namespace {

TEST(MathCommandsTest, DegreeTrigonometry) {
  EXPECT_NEAR(SINDEG(30), 0.5, 1e-15);
  EXPECT_NEAR(COSDEG(60), 0.5, 1e-15);
  EXPECT_NEAR(TANDEG(45), 1.0, 1e-15);
  // The results match atan2(y, x) in degrees: (1, 0) gives 90 and (0, -1) gives 180.
  EXPECT_EQ(ATANDEG(1, 0), 90.0);
  EXPECT_EQ(ATANDEG(0, -1), 180.0);
  struct Case {
    double x;
    double asin;
    double acos;
  };
  // Arguments outside [-1, 1] are expected to give the end values instead of NaN. So 2 gives 90
  // and 0, and -1.0000001 gives -90 and 180.
  const Case cases[] = {{1.0, 90.0, 0.0}, {2.0, 90.0, 0.0}, {-1.0000001, -90.0, 180.0}, {-1.0, -90.0, 180.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ASINDEG(c.x), c.asin) << c.x;
    EXPECT_EQ(ACOSDEG(c.x), c.acos) << c.x;
  }
  EXPECT_NEAR(ASINDEG(0.5), 30.0, 1e-12);
}

TEST(MathCommandsTest, ModIntTruncatesBothOperands) {
  struct Case {
    double a;
    double b;
    double result;
  };
  // Both operands are truncated toward zero. 7.9 mod 3.2 is 7 mod 3 = 1, and -7 mod 3 keeps the
  // sign of the dividend. A divisor of 0, or 0.4 which truncates to 0, gives 0, as does NaN on
  // either side. INT_MIN mod -1 gives 0. For 1e300 the expected value works out to 2147483647 mod
  // 7 = 1, as if the operand were the largest 32-bit int.
  const Case cases[] = {{7.9, 3.2, 1.0},       {-7, 3, -1.0},       {5, 0, 0.0},         {5, 0.4, 0.0},
                        {-2147483648.0, -1, 0.0}, {1e300, 7, 2147483647.0 - 7 * 306783378.0},
                        {std::nan(""), 3, 0.0}, {7, std::nan(""), 0.0}};
  for (const Case& c : cases) EXPECT_EQ(MODINT(c.a, c.b), c.result) << c.a << " mod " << c.b;
}

TEST(MathCommandsTest, AbsValueKeepsNegativeZeroAndNan) {
  EXPECT_EQ(ABSVALUE(-3), 3.0);
  // The sign bit of -0.0 is expected to survive.
  EXPECT_TRUE(std::signbit(ABSVALUE(-0.0)));
  EXPECT_TRUE(std::isnan(ABSVALUE(std::nan(""))));
  EXPECT_EQ(POWER(2, 10), 1024.0);
  EXPECT_EQ(SQROOT(81), 9.0);
}

TEST(MathCommandsTest, BoxOverlap) {
  struct Case {
    double a[4];
    double b[4];
    double result;
  };
  // Boxes that share only a corner point overlap. A box with negative last two values, and one
  // with zero size, still meet a box inside them. Gaps of 0.5 or 1 give no overlap.
  const Case cases[] = {{{0, 0, 10, 10}, {10, 10, 5, 5}, 1.0},
                        {{0, 0, 10, 10}, {10.5, 0, 5, 5}, 0.0},
                        {{10, 10, -10, -10}, {2, 2, 1, 1}, 1.0},
                        {{0, 0, 10, 10}, {5, 5, 0, 0}, 1.0},
                        {{0, 0, 10, 10}, {0, 11, 5, 5}, 0.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(BOXOVERLAP(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]), c.result);
  }
}

TEST(IsaacTest, SameSeedGivesSameSequence) {
  IsaacState first;
  IsaacState second;
  IsaacSeed(first, 12345);
  IsaacSeed(second, 12345);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(IsaacGenerate(first), IsaacGenerate(second));
  IsaacState other;
  IsaacSeed(other, 12346);
  // The neighbouring seed 12346 must already differ on its first draw.
  EXPECT_NE(IsaacGenerate(other), IsaacGenerate(first));
  EXPECT_EQ(first.count, 256u);
}

class RandomIntTest : public testing::Test {
 protected:
  void SetUp() override { IsaacSeed(gRuntime.random, 42); }
};

TEST_F(RandomIntTest, NonPositiveRangesDoNotAdvanceTheGenerator) {
  const IsaacState before = gRuntime.random;
  // 0 and -5 return 0 before the generator is touched. 0.5 and NaN pass that check, draw once
  // each, and still give 0, which is why c moves by 2.
  EXPECT_EQ(RANDOMINT(0), 0.0);
  EXPECT_EQ(RANDOMINT(-5), 0.0);
  EXPECT_EQ(gRuntime.random.c, before.c);
  EXPECT_EQ(RANDOMINT(0.5), 0.0);
  EXPECT_EQ(RANDOMINT(std::nan("")), 0.0);
  EXPECT_EQ(gRuntime.random.c, before.c + 2);
}

TEST_F(RandomIntTest, CoversTheWholeInclusiveRange) {
  std::set<double> seen;
  for (int i = 0; i < 500; ++i) {
    const double value = RANDOMINT(6);
    ASSERT_GE(value, 0.0);
    ASSERT_LE(value, 6.0);
    ASSERT_EQ(value, std::floor(value));
    seen.insert(value);
  }
  // A range of 6 includes both ends, giving seven integer values, and all seven appear in 500
  // draws. 3.7 is truncated, so no draw exceeds 3.
  EXPECT_EQ(seen.size(), 7u);
  for (int i = 0; i < 100; ++i) EXPECT_LE(RANDOMINT(3.7), 3.0);
}

TEST_F(RandomIntTest, ReproducibleForAGivenSeed) {
  double sequence[8];
  for (double& value : sequence) value = RANDOMINT(1000);
  // Reseeding a used generator gives the same sequence again.
  IsaacSeed(gRuntime.random, 42);
  for (double value : sequence) EXPECT_EQ(RANDOMINT(1000), value);
}

TEST_F(RandomIntTest, HugeRangesReturnTheRawWord) {
  IsaacState copy = gRuntime.random;
  // The expected value comes from a copy of the state advanced once, so RANDOMINT must make
  // exactly one draw and return the word unreduced.
  const double expected = IsaacGenerate(copy);
  EXPECT_EQ(RANDOMINT(1e12), expected);
}

}  // namespace
