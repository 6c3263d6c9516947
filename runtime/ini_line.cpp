/*
 * Sorts a line by its first non-blank character: the end of the text or ';' is ignored, '[' starts
 * a header, and anything else must be a pair. A name runs to the first blank or '=', so keys and
 * section names never hold blanks.
 */
#include "runtime/ini_line.h"

#include <cstring>

namespace {

bool IsBlank(char c) { return c == '\t' || c == ' ' || c == '\r' || c == '\n'; }

const char* SkipBlanks(const char* p) {
  while (IsBlank(*p)) ++p;
  return p;
}

// The run from p up to the first blank, '=' or the end of the text.
const char* EndOfName(const char* p) {
  while (*p != 0 && !IsBlank(*p) && *p != '=') ++p;
  return p;
}

IniLine ParseHeader(const char* afterBracket) {
  const char* start = SkipBlanks(afterBracket);
  const char* end = EndOfName(start);
  // A closing bracket does not end a name, so it is trimmed here: "[Main]" gives Main, while "[My
  // Section]" gives My.
  if (end > start && end[-1] == ']') --end;
  return {IniLineKind::kSection, std::string(start, end), ""};
}

IniLine ParsePair(const char* start) {
  const char* end = EndOfName(start);
  if (*end == 0) return {};
  const char* equals = SkipBlanks(end);
  if (*equals != '=') return {};
  const char* value = SkipBlanks(equals + 1);
  if (*value == 0) return {};
  // Trailing control characters are cut from the value, so "v\t" gives v.
  size_t length = std::strlen(value);
  while (length > 0 && static_cast<unsigned char>(value[length - 1]) < 32) --length;
  return {IniLineKind::kPair, std::string(start, end), std::string(value, length)};
}

}  // namespace

IniLine ParseIniLine(const char* line) {
  const char* start = SkipBlanks(line);
  if (*start == 0 || *start == ';') return {};
  if (*start == '[') return ParseHeader(start + 1);
  return ParsePair(start);
}
