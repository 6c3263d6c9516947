/*
 * These tests pin down byte-level access on BasicString and two byte-set searches. CharAt reads a
 * byte as an unsigned value and gives 0 for any index it does not serve. SetCharAt keeps only the
 * low 8 bits and writes only below the stored length. FindFirstOf and FindFirstNotOf return a
 * pointer into the searched text, or null. UPPERTEXT_S returns a raised copy and leaves its source
 * alone.
 */
#include "runtime/char_access.h"

#include <gtest/gtest.h>

namespace {

TEST(CharAccessTest, ReadsBytesAsUnsignedValues) {
  const BasicString abc("abc");
  EXPECT_EQ(abc.CharAt(1), 98);
  // An index equal to the length reads 0, and so do the negative and very large indexes below.
  EXPECT_EQ(abc.CharAt(3), 0);
  // 0xE9 comes back as 233, not as a negative char value.
  EXPECT_EQ(BasicString("\xE9x").CharAt(0), 233);
  for (int index : {0, 5, -1}) EXPECT_EQ(BasicString().CharAt(index), 0) << index;
  EXPECT_EQ(abc.CharAt(-1), 0);
  EXPECT_EQ(abc.CharAt(1 << 30), 0);
}

TEST(CharAccessTest, SetsBytesOnlyInsideTheText) {
  BasicString text("abc");
  text.SetCharAt(1, 0x158);  // the low 8 bits
  EXPECT_STREQ(text.CStr(), "aXc");
  // Writing a 0 byte cuts what CStr shows, but Length keeps the old count of 3 until Recount
  // measures the text again and finds 1.
  text.SetCharAt(1, 0);
  EXPECT_STREQ(text.CStr(), "a");
  EXPECT_EQ(text.Length(), 3u);
  text.Recount();
  EXPECT_EQ(text.Length(), 1u);

  BasicString empty;
  // After the Recount only index 0 lies inside text, so only that write lands and "a" becomes "z".
  // The empty text takes none of the writes.
  for (int index : {0, 1, -1, 1 << 30}) {
    empty.SetCharAt(index, 'z');
    text.SetCharAt(index, 'z');
  }
  EXPECT_STREQ(empty.CStr(), "");
  EXPECT_STREQ(BasicString().CStr(), "") << "the shared empty text is never written";
  EXPECT_STREQ(text.CStr(), "z");
}

TEST(CharAccessTest, FindsFirstBytesInOrOutsideASet) {
  const char* hello = "hello";
  EXPECT_EQ(FindFirstOf(hello, "lo"), hello + 2);
  EXPECT_EQ(FindFirstOf(hello, "xyz"), nullptr);
  EXPECT_EQ(FindFirstOf("", "a"), nullptr);
  // An empty set matches nothing, so FindFirstOf gives null while FindFirstNotOf returns the first
  // byte.
  EXPECT_EQ(FindFirstOf(hello, ""), nullptr);
  const char* padded = "  x";
  EXPECT_EQ(FindFirstNotOf(padded, " "), padded + 2);
  EXPECT_EQ(FindFirstNotOf("aaa", "a"), nullptr);
  const char* ab = "ab";
  EXPECT_EQ(FindFirstNotOf(ab, ""), ab);
  EXPECT_EQ(FindFirstNotOf("", "a"), nullptr);
}

TEST(CharAccessTest, UpperTextRaisesOnlyAsciiLetters) {
  const BasicString source("Hello, World 42");
  EXPECT_STREQ(UPPERTEXT_S(source).CStr(), "HELLO, WORLD 42");
  EXPECT_STREQ(source.CStr(), "Hello, World 42");
  EXPECT_EQ(UPPERTEXT_S(source).Length(), source.Length());
  // 0xE9, '{' just above 'z' and '`' just below 'a' all lie outside the ASCII lowercase range, so
  // they pass through unchanged.
  EXPECT_STREQ(UPPERTEXT_S(BasicString("\xE9\x7B`")).CStr(), "\xE9\x7B`");
  EXPECT_EQ(UPPERTEXT_S(BasicString()).Length(), 0u);
}

}  // namespace
