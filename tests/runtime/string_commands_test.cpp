/*
 * Checks the text commands with tables of edge inputs: indexes that are negative, fractional, NaN
 * or past the end, empty texts and patterns, and results that must fit a fixed block. Some calls
 * pass arguments that are also their own output or target. SPLITTEXT fills a StringArray, and the
 * checks read its elements back through ElementAt and Shape.
 */
#include "runtime/string_commands.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/exit_expectations.h"
#include <string>
#include <vector>

namespace {

TEST(StringCommandsTest, CharactersAndCodes) {
  EXPECT_STREQ(CHARSTR_S(65).CStr(), "A");
  // 321 - 256 = 65, so codes wrap modulo 256. Zero, negative and NaN codes give an empty text.
  EXPECT_STREQ(CHARSTR_S(321).CStr(), "A");
  EXPECT_EQ(CHARSTR_S(0).Length(), 0u);
  EXPECT_EQ(CHARSTR_S(-5).Length(), 0u);
  EXPECT_EQ(CHARSTR_S(std::nan("")).Length(), 0u);
  EXPECT_EQ(CHARCODE(BasicString()), 0.0);
  // The first byte is read as unsigned, so 0xE9 gives 233, not a negative number.
  EXPECT_EQ(CHARCODE(BasicString("\xE9t\xE9")), 233.0);
  EXPECT_EQ(LENGTH(BasicString("four")), 4.0);
}

TEST(StringCommandsTest, SubText) {
  struct Case {
    double start;
    double count;
    const char* result;
  };
  // Start is 0-based, and a count that runs past the end is cut, so (4, 10) gives "ef". A start at
  // the length or below 0 gives "". 2.9 and 1.9 truncate to 2 and 1. NaN gives "".
  const Case cases[] = {{2, 3, "cde"}, {4, 10, "ef"}, {6, 1, ""}, {-1, 3, ""},
                        {1, 0, ""},    {0, 6, "abcdef"}, {2.9, 1.9, "c"}, {std::nan(""), 2, ""}};
  const BasicString text("abcdef");
  for (const Case& c : cases) {
    EXPECT_STREQ(SUBTEXT_S(text, c.start, c.count).CStr(), c.result) << c.start << "," << c.count;
  }
}

TEST(StringCommandsTest, FindStrInEveryOperandPairing) {
  const BasicString text("abcabc");
  const BasicString pattern("bc");
  // The result is the 0-based index of the first match, so the first "bc" is at 1. No match gives
  // -1, and an empty pattern gives 0.
  EXPECT_EQ(FINDSTR(text, pattern), 1.0);
  EXPECT_EQ(FINDSTR("abcabc", "bc"), 1.0);
  EXPECT_EQ(FINDSTR("abcabc", pattern), 1.0);
  EXPECT_EQ(FINDSTR(text, "x"), -1.0);
  EXPECT_EQ(FINDSTR(text, ""), 0.0);
  EXPECT_EQ(FINDSTR(BasicString(), BasicString()), 0.0);
}

std::vector<std::string> Parts(StringArray& array, double count) {
  std::vector<std::string> parts;
  // Reads only the first count elements, as SPLITTEXT reports them.
  for (int i = 0; i < static_cast<int>(count); ++i) parts.push_back(array.ElementAt(i)->CStr());
  return parts;
}

TEST(StringCommandsTest, SplitTextSkipsEmptyParts) {
  struct Case {
    const char* text;
    const char* delimiters;
    std::vector<std::string> parts;
  };
  // Runs of delimiters make no empty parts. An empty delimiter set returns the whole text as one
  // part. Each character of the delimiter text splits on its own, so "; " splits "x;y z" three
  // ways.
  const Case cases[] = {{",a,,b,", ",", {"a", "b"}},
                        {"", ",", {}},
                        {"one two", "", {"one two"}},
                        {"x;y z", "; ", {"x", "y", "z"}},
                        {",,,", ",", {}}};
  for (const Case& c : cases) {
    StringArray target;
    const BasicString text(c.text);
    const double count = SPLITTEXT(text, target, BasicString(c.delimiters));
    EXPECT_EQ(Parts(target, count), c.parts) << c.text;
    EXPECT_EQ(target.Shape().size[0], static_cast<int32_t>(c.parts.size()));
    EXPECT_STREQ(text.CStr(), c.text) << "the text argument stays whole";
  }
}

TEST(StringCommandsTest, SplitTextOfAnElementOfItsOwnTarget) {
  StringArray parts;
  parts.Dim(2);
  *parts.ElementAt(0) = "red;green;blue";
  *parts.ElementAt(1) = ";";
  // The text and the delimiters are both elements of the target being redimensioned, and the three
  // parts must still come out whole.
  EXPECT_EQ(SPLITTEXT(*parts.ElementAt(0), parts, *parts.ElementAt(1)), 3.0);
  EXPECT_EQ(Parts(parts, 3), (std::vector<std::string>{"red", "green", "blue"}));
}

TEST(StringCommandsTest, SplitTextOfNothingLeavesAnEmptyTarget) {
  StringArray target;
  target.Dim(3);
  EXPECT_EQ(SPLITTEXT(BasicString(""), target, BasicString(",")), 0.0);
  EXPECT_EQ(target.Shape().dims, 0);
  // With no parts, the target has no dimensions, and reading element 0 ends with runtime error 9.
  EXPECT_RUNTIME_ERROR(target.ElementAt(0), 9);
}

TEST(StringCommandsTest, Substitute) {
  struct Case {
    const char* text;
    const char* search;
    const char* replacement;
    const char* result;
  };
  // Matches are replaced left to right and never overlap. The result is not scanned again, so
  // "aaaa" becomes "aa", and "x" to "xx" doubles "xx" once. An empty search changes nothing.
  const Case cases[] = {{"aaaa", "aa", "a", "aa"},
                        {"abcabc", "b", "xyz", "axyzcaxyzc"},
                        {"abc", "b", "b", "abc"},
                        {"abc", "", "x", "abc"},
                        {"abab", "ab", "ba", "baba"},
                        {"xx", "x", "xx", "xxxx"},
                        {"tail", "il", "", "ta"}};
  for (const Case& c : cases) {
    BasicString text(c.text);
    const BasicString result = SUBSTITUTE_S(text, BasicString(c.search), BasicString(c.replacement));
    EXPECT_STREQ(result.CStr(), c.result) << c.text << " " << c.search << "->" << c.replacement;
    // The text argument itself is changed to the result, and its stored length is updated to
    // match.
    EXPECT_STREQ(text.CStr(), c.result);
    EXPECT_EQ(text.Length(), std::string(c.result).size());
  }
}

// A 0 byte that SETCHAR put inside a text ends what is searched.
TEST(StringCommandsTest, SubstituteReadsUpToTheFirstZeroByte) {
  BasicString text("abcab");
  text.SetCharAt(2, 0);
  // The 0 byte at index 2 stops the search after "ab", giving "aXY". The text's length becomes 3.
  EXPECT_STREQ(SUBSTITUTE_S(text, BasicString("b"), BasicString("XY")).CStr(), "aXY");
  EXPECT_EQ(text.Length(), 3u);

  BasicString search("bc");
  search.SetCharAt(1, 0);
  BasicString unchanged("abcab");
  for (const char* replacement : {"XY", "XYZ"}) {
    // A search text whose second byte is 0 leaves "abcab" unchanged, whether the replacement is
    // shorter or longer.
    EXPECT_STREQ(SUBSTITUTE_S(unchanged, search, BasicString(replacement)).CStr(), "abcab") << replacement;
  }
}

TEST(StringCommandsTest, NumFormat) {
  // The first value sets the width, right-aligned, and a negative width pads on the right. The
  // second sets the number of decimals: 3.14159 at 2 decimals is "3.14".
  EXPECT_STREQ(NUMFORMAT_S(2, 0, 7).CStr(), " 7");
  EXPECT_STREQ(NUMFORMAT_S(5, 2, 3.14159).CStr(), " 3.14");
  EXPECT_STREQ(NUMFORMAT_S(-5, 1, 2).CStr(), "2.0  ");
}

TEST(StringCommandsTest, NumFormatStaysWithinItsBlock) {
  // A huge width, a huge value and a huge decimal count each give exactly 255 characters.
  const BasicString wide = NUMFORMAT_S(100000, 2, 1);
  EXPECT_EQ(wide.Length(), 255u);
  const BasicString huge = NUMFORMAT_S(0, 2, 1e300);
  EXPECT_EQ(huge.Length(), 255u);
  const BasicString precise = NUMFORMAT_S(1, 1e9, 1);
  EXPECT_EQ(precise.Length(), 255u);
}

TEST(StringCommandsTest, BytesToHex) {
  const unsigned char bytes[] = {0x0A, 0xFF};
  // Each byte becomes two uppercase hex digits, zero-padded, so 0x0A is "0A". A count of zero or
  // below gives "".
  EXPECT_STREQ(BytesToHexString(bytes, 2).CStr(), "0AFF");
  EXPECT_EQ(BytesToHexString(bytes, 0).Length(), 0u);
  EXPECT_EQ(BytesToHexString(bytes, -1).Length(), 0u);
}

TEST(StringCommandsTest, EqualityComparesLengthAndBytes) {
  // Equality yields 1.0 or 0.0. An empty literal equals a default text, and a prefix is not equal.
  EXPECT_EQ(BasicString("abc") == BasicString("abc"), 1.0);
  EXPECT_EQ(BasicString("abc") == BasicString("abd"), 0.0);
  EXPECT_EQ(BasicString("") == BasicString(), 1.0);
  EXPECT_EQ(BasicString("ab") == BasicString("abc"), 0.0);
}

}  // namespace
