/*
 * Checks BasicString storage rules and the number and text helpers built on it. Capacity grows in
 * 512-byte steps and never shrinks, except that AssignExact sets an exact size. Appends and
 * assignments may take their source from the string's own text. WriteBuffer and Recount let
 * callers fill the bytes directly and then set the length. FormatNumber and number assignment turn
 * doubles into text, with the cases tabled below. Failures are runtime error codes, checked with
 * EXPECT_RUNTIME_ERROR.
 */
#include "runtime/basic_string.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "tests/support/exit_expectations.h"

namespace {

TEST(BasicStringTest, DefaultStringOwnsNothing) {
  BasicString s;
  EXPECT_EQ(s.Length(), 0u);
  EXPECT_EQ(s.Capacity(), 0u);
  EXPECT_STREQ(s.CStr(), "");
}

TEST(BasicStringTest, ConstructingFromEmptyTextAllocatesOneStep) {
  BasicString s("");
  EXPECT_EQ(s.Length(), 0u);
  // Even empty text gets one full 512-byte step, and a copy of it gets the same.
  EXPECT_EQ(s.Capacity(), 512u);
  BasicString copy(s);
  EXPECT_EQ(copy.Capacity(), 512u);
}

TEST(BasicStringTest, ReserveGrowsInStepsOf512AndNeverShrinks) {
  struct Step {
    uint32_t request;
    uint32_t capacity;
  };
  // Each request gives the smallest multiple of 512 strictly above it: 511 gives 512 and 512 gives
  // 1024. A smaller request keeps the capacity it has, and 1024 gives 1536.
  const Step steps[] = {{511, 512}, {512, 1024}, {100, 1024}, {600, 1024}, {1024, 1536}};
  BasicString s;
  for (const Step& step : steps) {
    s.Reserve(step.request);
    EXPECT_EQ(s.Capacity(), step.capacity) << "after Reserve(" << step.request << ")";
  }
}

TEST(BasicStringTest, ReserveBeyondFourGigabytesIsAnAllocationFailure) {
  BasicString s("abc");
  // Rounding UINT32_MAX up to the next step does not fit in 32 bits, so it is reported as
  // allocation error 7.
  EXPECT_RUNTIME_ERROR(s.Reserve(UINT32_MAX), 7);
}

TEST(BasicStringTest, GrowthKeepsTheText) {
  const std::string first(300, 'a');
  const std::string second(300, 'b');
  BasicString s(first.c_str());
  ASSERT_EQ(s.Capacity(), 512u);
  // 300 + 300 = 600 characters no longer fit in 512, so the string moves to a 1024 block with both
  // halves intact.
  s.Append(BasicString(second.c_str()));
  EXPECT_EQ(s.Capacity(), 1024u);
  EXPECT_EQ(std::string(s.CStr()), first + second);
  EXPECT_EQ(s.Length(), 600u);
}

TEST(BasicStringTest, AppendingToItselfDoublesTheText) {
  BasicString s("abc");
  s.Append(s);
  EXPECT_STREQ(s.CStr(), "abcabc");
  const std::string big(400, 'x');
  BasicString grown(big.c_str());
  grown.Append(grown);  // moves to a larger block while copying from itself
  EXPECT_EQ(std::string(grown.CStr()), big + big);
}

TEST(BasicStringTest, RecountStopsAtZeroOrCapacity) {
  BasicString s;
  // WriteBuffer hands out raw space. Recount then sets the length from the first zero byte.
  char* buffer = s.WriteBuffer(256);
  buffer[0] = 'a';
  buffer[1] = 'b';
  buffer[2] = 'c';
  buffer[3] = 0;
  s.Recount();
  EXPECT_EQ(s.Length(), 3u);

  BasicString full;
  buffer = full.WriteBuffer(10);
  // Every byte up to the capacity is non-zero, so Recount stops at the capacity instead of reading
  // past the block.
  for (uint32_t i = 0; i < full.Capacity(); ++i) buffer[i] = 'z';
  full.Recount();
  EXPECT_EQ(full.Length(), full.Capacity());
}

TEST(BasicStringTest, BoundedCopyFillsBehindAnEmbeddedZero) {
  BasicString source;
  char* buffer = source.WriteBuffer(8);
  buffer[0] = 'a';
  buffer[1] = 0;
  buffer[2] = 'c';
  buffer[3] = 0;
  source.Recount();
  source.Truncate(1);
  // The copy takes only Length bytes of the source, so it holds "a" and nothing from behind the
  // zero.
  BasicString copy(source);
  EXPECT_EQ(copy.Length(), 1u);
  EXPECT_STREQ(copy.CStr(), "a");
}

TEST(BasicStringTest, AssignExactSetsAnExactCapacity) {
  BasicString s("something long enough");
  // AssignExact makes the capacity the length plus one: 3 characters give 4.
  s.AssignExact("abcdef", 3);
  EXPECT_EQ(s.Capacity(), 4u);
  EXPECT_EQ(s.Length(), 3u);
  EXPECT_STREQ(s.CStr(), "abc");
  s.AppendCStr("d");
  // Once AssignExact has set an exact size, a later append returns to the 512-byte steps.
  EXPECT_EQ(s.Capacity(), 512u);
  EXPECT_STREQ(s.CStr(), "abcd");
  s.AssignExact(s.CStr() + 1, 2);  // a part of its own text
  // Two characters taken from its own text give a capacity of 2 + 1 = 3.
  EXPECT_EQ(s.Capacity(), 3u);
  EXPECT_STREQ(s.CStr(), "bc");
}

TEST(BasicStringTest, AssigningAPartOfItsOwnText) {
  BasicString s("hello world");
  // The source points into the string's own buffer, 6 bytes in.
  s.AssignCStr(s.CStr() + 6);
  EXPECT_STREQ(s.CStr(), "world");
  EXPECT_EQ(s.Length(), 5u);
}

TEST(BasicStringTest, ToNumberReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // ToNumber skips leading spaces, reads the longest leading number (hexadecimal and exponent
  // forms included) and ignores the rest. Text with no number gives 0.
  const Case cases[] = {{"  12.5abc", 12.5}, {"abc", 0.0}, {"", 0.0}, {"-3e2", -300.0}, {"0x10", 16.0}};
  for (const Case& c : cases) EXPECT_EQ(BasicString(c.text).ToNumber(), c.value) << c.text;
  EXPECT_EQ(BasicString().ToNumber(), 0.0);
}

TEST(BasicStringTest, LowerTextChangesOnlyAsciiCapitals) {
  EXPECT_STREQ(LOWERTEXT_S(BasicString("Hello, World 9")).CStr(), "hello, world 9");
  // Only A to Z are lowered. Bytes above 127 pass through unchanged.
  EXPECT_STREQ(LOWERTEXT_S(BasicString("\xC9\xE9Z")).CStr(), "\xC9\xE9z");
  EXPECT_EQ(LOWERTEXT_S(BasicString()).Length(), 0u);
}

TEST(BasicStringTest, IntAssignmentWritesDecimalText) {
  BasicString s;
  // INT_MIN is the longest int text, at 11 characters including the sign.
  s = INT_MIN;
  EXPECT_STREQ(s.CStr(), "-2147483648");
  EXPECT_EQ(s.Length(), 11u);
}

TEST(BasicStringTest, TrimControlTailAndSlashes) {
  BasicString line("value\r\n");
  line.TrimControlTail();
  EXPECT_STREQ(line.CStr(), "value");
  BasicString control("\x01\x02\x1f");
  // Every trailing byte below 32 is removed, so text made only of control bytes ends up empty.
  control.TrimControlTail();
  EXPECT_EQ(control.Length(), 0u);
  BasicString high("ab\xE9");
  // A trailing byte above 127 is not treated as a control byte and stays.
  high.TrimControlTail();
  EXPECT_EQ(high.Length(), 3u);
  BasicString path("a\\b\\c");
  path.BackslashesToSlashes();
  EXPECT_STREQ(path.CStr(), "a/b/c");
}

TEST(FormatNumberTest, NumberTextsTable) {
  struct Case {
    double value;
    const char* formatted;  // FormatNumber at precision 10
    const char* text;       // the number text of a string
  };
  // FormatNumber writes zero as ".0", while a string assigned a number writes "0". Both drop the
  // leading zero of a fraction and the sign of −0. Large and very small magnitudes switch to
  // exponent form: 1000000001 stays plain while 1e10 does not, and 0.00025 stays plain while 1e-5
  // does not.
  const Case cases[] = {{0.0, ".0", "0"},
                        {-0.0, ".0", "0"},
                        {1.0, "1", "1"},
                        {0.5, ".5", ".5"},
                        {-0.5, "-.5", "-.5"},
                        {100.0, "100", "100"},
                        {-2.25, "-2.25", "-2.25"},
                        {1.0 / 3.0, ".3333333333", ".3333333333"},
                        {0.00025, ".00025", ".00025"},
                        {1000000001.0, "1000000001", "1000000001"},
                        {1e10, "1.000000000e+10", "1.000000000e+10"},
                        {1e-5, "1.000000000e-05", "1.000000000e-05"},
                        {1e300, "1.000000000e+300", "1.000000000e+300"},
                        {-1e-300, "-1.000000000e-300", "-1.000000000e-300"}};
  for (const Case& c : cases) {
    char buffer[kNumberBufferSize];
    EXPECT_STREQ(FormatNumber(c.value, 10, buffer), c.formatted) << c.value;
    BasicString s;
    s = c.value;
    EXPECT_STREQ(s.CStr(), c.text) << c.value;
    EXPECT_EQ(s.Length(), std::string(c.text).size()) << c.value;
  }
}

TEST(FormatNumberTest, LargePrecisionStaysInsideTheBuffer) {
  char buffer[kNumberBufferSize];
  // Even a precision of 1000 must leave the text shorter than kNumberBufferSize. NaN is written as
  // "nan".
  FormatNumber(-1.2345678901234567e-300, 1000, buffer);
  EXPECT_LT(std::string(buffer).size(), static_cast<size_t>(kNumberBufferSize));
  FormatNumber(std::numeric_limits<double>::quiet_NaN(), 10, buffer);
  EXPECT_STREQ(buffer, "nan");
}

}  // namespace
