/*
 * This table test runs ParseIniLine, which sorts one line into a section header, a key=value pair
 * or an ignored line. Leading blanks are skipped. A header's name is its first word after '[',
 * ending at a blank or '='. A pair splits at the first '=', and its key loses trailing blanks.
 */
#include "runtime/ini_line.h"

#include <gtest/gtest.h>

namespace {

TEST(IniLineTest, ParsesHeadersPairsAndIgnoredLines) {
  constexpr IniLineKind kIgnored = IniLineKind::kIgnored;
  constexpr IniLineKind kSection = IniLineKind::kSection;
  constexpr IniLineKind kPair = IniLineKind::kPair;
  // A closing ']' is dropped only when it ends the name, so "[sound]x" keeps it. Values keep
  // trailing spaces and an inline ';' but lose the tab and control byte after "v". A pair with an
  // empty value or no '=' is ignored, as is a line whose first non-blank is ';'.
  const struct {
    const char* line;
    IniLineKind kind;
    const char* name;
    const char* value;
  } cases[] = {
      {"[Main]", kSection, "Main", ""},
      {"  \t[ sound ]", kSection, "sound", ""},
      {"[sound]x", kSection, "sound]x", ""},
      {"[two words]", kSection, "two", ""},
      {"[a=b]", kSection, "a", ""},
      {"[]", kSection, "", ""},
      {"[", kSection, "", ""},
      {"Speed = 10  ", kPair, "Speed", "10  "},
      {"a=b=c", kPair, "a", "b=c"},
      {"a = b ; c", kPair, "a", "b ; c"},
      {"=x", kPair, "", "x"},
      {"k\t=\tv\t\x01", kPair, "k", "v"},
      {"key=", kIgnored, "", ""},
      {"key = \t ", kIgnored, "", ""},
      {"key value", kIgnored, "", ""},
      {"key", kIgnored, "", ""},
      {"; comment=1", kIgnored, "", ""},
      {"   ;x=1", kIgnored, "", ""},
      {"", kIgnored, "", ""},
      {" \t ", kIgnored, "", ""},
  };
  for (const auto& c : cases) {
    const IniLine parsed = ParseIniLine(c.line);
    EXPECT_EQ(parsed.kind, c.kind) << c.line;
    // Name and value are checked only for lines that are kept.
    if (c.kind == kIgnored) continue;
    EXPECT_EQ(parsed.name, c.name) << c.line;
    EXPECT_EQ(parsed.value, c.value) << c.line;
  }
}

}  // namespace
