/*
 * These tests check concatenation of texts and numbers in either order, and the number text it
 * produces. Numbers show at most ten significant digits and drop a leading zero before the point.
 * Exponent form appears below 1e-4 and from 1e10 up. The result's capacity depends only on its
 * final length, and += appends in place and returns the same object.
 */
#include "runtime/concat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(ConcatTest, JoinsEveryPairingOfOperands) {
  const BasicString abc("abc");
  EXPECT_STREQ((abc + BasicString("de")).CStr(), "abcde");
  EXPECT_STREQ((abc + "x").CStr(), "abcx");
  EXPECT_STREQ(("x" + abc).CStr(), "xabc");
  EXPECT_STREQ(Concat("a", "b").CStr(), "ab");
  EXPECT_STREQ((-5 + BasicString("x")).CStr(), "-5x");
  EXPECT_STREQ(Concat(-5, "x").CStr(), "-5x");
  // 0.5 prints as ".5", but 0.0 prints as "0" rather than an empty text.
  EXPECT_STREQ(Concat("a", 0.5).CStr(), "a.5");
  EXPECT_STREQ((abc + 1e10).CStr(), "abc1.000000000e+10");
  EXPECT_STREQ(Concat(0.0, "").CStr(), "0");
  // A float operand is widened first, so 0.1f shows its error at ten digits as ".1000000015", and
  // 3.14159f shows it as "3.141590118".
  EXPECT_STREQ(Concat(0.1f, "").CStr(), ".1000000015");
  EXPECT_STREQ((abc + 7).CStr(), "abc7");
  EXPECT_STREQ((2.5f + abc).CStr(), "2.5abc");
  EXPECT_STREQ(Concat("n", 3.14159f).CStr(), "n3.141590118");
}

TEST(ConcatTest, OperandsStayUnchanged) {
  const BasicString first("left");
  const BasicString second("right");
  const BasicString joined = first + second;
  EXPECT_STREQ(first.CStr(), "left");
  EXPECT_STREQ(second.CStr(), "right");
  EXPECT_STREQ(joined.CStr(), "leftright");
}

TEST(ConcatTest, ResultCapacityFollowsTheFinalLength) {
  const BasicString empty = Concat("", "");
  EXPECT_EQ(empty.Length(), 0u);
  // Even an empty result gets a 512-byte block. 601 bytes need 1024, and the 600-byte operand's
  // block does not carry over.
  EXPECT_EQ(empty.Capacity(), 512u);

  const std::string long600(600, 'q');
  const BasicString joined = BasicString(long600.c_str()) + "z";
  EXPECT_EQ(joined.Length(), 601u);
  EXPECT_EQ(joined.Capacity(), 1024u);

  const BasicString number = 42.0 + BasicString("tail");
  EXPECT_EQ(number.Capacity(), 512u);
}

TEST(ConcatTest, AppendsNumbersInPlace) {
  BasicString s("abc");
  BasicString& same = (s += 2.5);
  EXPECT_EQ(&same, &s);
  EXPECT_STREQ(s.CStr(), "abc2.5");
  s += -3;
  EXPECT_STREQ(s.CStr(), "abc2.5-3");
  // 0.25f prints as ".25", so appending it after "-3" yields "-3.25" with no arithmetic involved.
  s += 0.25f;
  EXPECT_STREQ(s.CStr(), "abc2.5-3.25");
}

TEST(ConcatTest, NumberTexts) {
  struct Case {
    double value;
    const char* text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // The boundaries are these: 0.0001 stays plain but 0.00001 turns into exponent form, and
  // 9999999999 stays plain but 1e10 becomes "1.000000000e+10".
  const Case cases[] = {{2.0 / 3.0, ".6666666667"},
                        {0.0001, ".0001"},
                        {0.00001, "1.000000000e-05"},
                        {9999999999.0, "9999999999"},
                        {1e10, "1.000000000e+10"},
                        {-1e10, "-1.000000000e+10"},
                        {1e100, "1.000000000e+100"},
                        {static_cast<double>(0.1f), ".1000000015"},
                        {std::nan(""), "nan"},
                        {inf, "inf"},
                        {-inf, "-inf"}};
  for (const Case& c : cases) EXPECT_STREQ(NumberToString(c.value).CStr(), c.text) << c.value;
}

TEST(ConcatTest, LengthOfANumberCountsItsText) {
  struct Case {
    double value;
    double length;
  };
  // LENGTH of a number counts its printed text: 1/3 gives ".3333333333", 11 bytes, and 1e10 gives
  // 15 bytes.
  const Case cases[] = {{0.0, 1}, {0.5, 2}, {-1.0, 2}, {1.0 / 3.0, 11}, {1e10, 15}};
  for (const Case& c : cases) EXPECT_EQ(LENGTH(c.value), c.length) << c.value;
}

TEST(ConcatTest, FloatAssignmentKeepsALargerBlock) {
  const std::string long600(600, 'q');
  BasicString s(long600.c_str());
  ASSERT_EQ(s.Capacity(), 1024u);
  // Assigning a float keeps the existing 1024-byte block instead of dropping to 512.
  s = 0.5f;
  EXPECT_EQ(s.Capacity(), 1024u);
  EXPECT_STREQ(s.CStr(), ".5");
  EXPECT_EQ(s.Length(), 2u);
}

}  // namespace
