/*
 * These tests check the comparison operators and the Compare* functions, which answer 1.0 or 0.0
 * as doubles. Two texts compare byte by byte as unsigned bytes, with no case folding. A text
 * against a number turns the text into a number first. Compare returns a byte difference for two
 * texts and -1, 0 or 1 against a number, with NaN on either side giving 0.
 */
#include "runtime/comparisons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/string_commands.h"

namespace {

const BasicString kEmpty;

TEST(ComparisonsTest, TextsCompareByteByByte) {
  // "10" sorts before "9" because '1' < '9'. "\xE9" sorts after "z" because bytes count as
  // unsigned. "Z" sorts before "a" because case is kept.
  const struct {
    const char* first;
    const char* second;
    int sign;
  } cases[] = {
      {"", "", 0},       {"", "a", -1},     {"a", "B", 1},        {"ab", "abc", -1}, {"abc", "ab", 1},
      {"10", "9", -1},   {"nan", "nan", 0}, {"\xE9", "z", 1},     {"Z", "a", -1},    {"same", "same", 0},
  };
  for (const auto& c : cases) {
    const BasicString first(c.first);
    const BasicString second(c.second);
    // Each expectation is built from the sign. For sign -1, less is 1 and equal is 0, so <= must
    // give 1 and >= must give 0.
    const double equal = c.sign == 0 ? 1.0 : 0.0;
    const double less = c.sign < 0 ? 1.0 : 0.0;
    const double greater = c.sign > 0 ? 1.0 : 0.0;
    SCOPED_TRACE(std::string(c.first) + " vs " + c.second);
    // Every pairing of BasicString and raw text gives the same answers.
    EXPECT_EQ(first != second, 1.0 - equal);
    EXPECT_EQ(first < c.second, less);
    EXPECT_EQ(c.first > second, greater);
    EXPECT_EQ(first <= second, less + equal);
    EXPECT_EQ(first >= c.second, greater + equal);
    EXPECT_EQ(c.first == second, equal);
    EXPECT_EQ(first == c.second, equal);
    EXPECT_EQ(CompareEqual(c.first, c.second), equal);
    EXPECT_EQ(CompareNotEqual(c.first, c.second), 1.0 - equal);
    EXPECT_EQ(CompareLess(c.first, c.second), less);
    EXPECT_EQ(CompareGreater(c.first, c.second), greater);
    EXPECT_EQ(CompareLessEqual(c.first, c.second), less + equal);
    EXPECT_EQ(CompareGreaterEqual(c.first, c.second), greater + equal);
    const int order = first.Compare(c.second);
    // Only the sign of Compare is checked in the loop; its size is checked below.
    EXPECT_EQ((order > 0) - (order < 0), c.sign);
  }
  // Compare returns the difference of the first unequal bytes, with the terminator counting as 0:
  // "" against "b" gives 0 - 'b'.
  EXPECT_EQ(BasicString("a").Compare("b"), 'a' - 'b');
  EXPECT_EQ(BasicString("").Compare("b"), -'b');
}

TEST(ComparisonsTest, TextAgainstNumberComparesNumbers) {
  const BasicString ten("10");
  EXPECT_EQ(ten > 9, 1.0);
  EXPECT_EQ(CompareGreater("10", 9.0), 1.0);
  // Text without a leading number reads as 0. Leading spaces are skipped, "12abc" reads as 12 and
  // "0x10" reads as 16.
  EXPECT_EQ(kEmpty == 0, 1.0);
  EXPECT_EQ(BasicString("abc") == 0.0, 1.0);
  EXPECT_EQ(CompareEqual("  7", 7), 1.0);
  EXPECT_EQ(BasicString("12abc") == 12, 1.0);
  EXPECT_EQ(CompareEqual("0x10", 16.0), 1.0);
  // "nan" reads as NaN, so == and <= give 0 and != gives 1.
  EXPECT_EQ(BasicString("nan") != 5, 1.0);
  EXPECT_EQ(BasicString("nan") == 5, 0.0);
  EXPECT_EQ(BasicString("nan") <= 5.0, 0.0);
  // 0.1f widens to a double that is not 0.1 but equals its own exact decimal expansion, so the
  // float's own value is compared.
  EXPECT_EQ(0.1f == BasicString("0.1"), 0.0);
  EXPECT_EQ(CompareEqual(0.1f, "0.100000001490116119384765625"), 1.0);
  EXPECT_EQ(-1 < BasicString("-0.5"), 1.0);
  EXPECT_EQ(CompareLess(-1, "-0.5"), 1.0);
  // -0.0 equals 0, and "1e999" overflows to infinity, which ties with HUGE_VAL and exceeds 2.
  EXPECT_EQ(-0.0 == BasicString("0"), 1.0);
  EXPECT_EQ(CompareGreaterEqual(2.0, "1e999"), 0.0);
  EXPECT_EQ(CompareLessEqual("1e999", HUGE_VAL), 1.0);
  EXPECT_EQ(3 >= BasicString("3"), 1.0);
  EXPECT_EQ(BasicString("-2") < 2.5f, 1.0);
}

TEST(ComparisonsTest, ThreeWayNumberComparison) {
  EXPECT_EQ(BasicString("1.5").Compare(2.0), -1);
  EXPECT_EQ(BasicString("3").Compare(2.0), 1);
  EXPECT_EQ(BasicString("2").Compare(2.0), 0);
  EXPECT_EQ(BasicString("nan").Compare(2.0), 0);
  EXPECT_EQ(BasicString("2").Compare(std::nan("")), 0);
}

// Two distinct objects with the same bytes compare equal, so equality goes by content.
TEST(ComparisonsTest, StringEqualityStaysWithTheStringCommands) {
  const BasicString a("abc");
  const BasicString b("abc");
  EXPECT_EQ(a == b, 1.0);
  EXPECT_EQ(a == BasicString("abd"), 0.0);
}

}  // namespace
