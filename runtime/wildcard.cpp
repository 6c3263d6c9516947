#include "runtime/wildcard.h"

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

bool CharacterMatches(char patternChar, char textChar) {
  if (patternChar == '?') return textChar != '.';
  return AsciiLower(patternChar) == AsciiLower(textChar);
}

bool OnlyStars(const char* pattern) {
  while (*pattern == '*') ++pattern;
  return *pattern == 0;
}

}  // namespace

int WildcardMatch(const char* pattern, const char* text) {
  // Where the last run of stars ended, and the text position it was tried at.
  const char* afterStars = nullptr;
  const char* starText = nullptr;
  for (;;) {
    if (*text == 0) return OnlyStars(pattern) ? 1 : 0;
    if (*pattern == '*') {
      while (*pattern == '*') ++pattern;
      if (*pattern == 0) return 1;
      afterStars = pattern;
      starText = text;
    } else if (*pattern != 0 && CharacterMatches(*pattern, *text)) {
      ++pattern;
      ++text;
    } else if (afterStars == nullptr) {
      return 0;
    } else {
      // Let the stars take one more character and try again.
      pattern = afterStars;
      text = ++starText;
    }
  }
}
