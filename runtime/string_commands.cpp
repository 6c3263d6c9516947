#include "runtime/string_commands.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/number_convert.h"
#include "runtime/concat.h"
#include "runtime/error_exit.h"

namespace {

// The widest format NUMFORMAT$ passes on; anything wider is cut to the
// result block anyway.
constexpr int32_t kFormatLimit = 1024;
constexpr uint32_t kNumberFormatBlock = 256;

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

// Where search (not empty) occurs in text, up to its first 0 byte; each
// occurrence is searched for after the one before.
std::vector<const char*> Occurrences(const char* text, const char* search, size_t searchLength) {
  std::vector<const char*> found;
  for (const char* at = std::strstr(text, search); at != nullptr; at = std::strstr(at + searchLength, search)) {
    found.push_back(at);
  }
  return found;
}

}  // namespace

BasicString CHARSTR_S(double code) {
  const char byte[2] = {static_cast<char>(ToUInt32(code) & 0xFF), 0};
  return BasicString(byte);
}

double CHARCODE(const BasicString& text) { return static_cast<unsigned char>(text.CStr()[0]); }

double LENGTH(const BasicString& text) { return text.Length(); }

BasicString NUMFORMAT_S(double width, double decimals, double value) {
  BasicString result;
  char* buffer = result.WriteBuffer(kNumberFormatBlock);
  // Width and precision go in as arguments, never as format text, and the
  // output is cut to the block.
  std::snprintf(buffer, kNumberFormatBlock, "%*.*f", Clamp(ToInt32(width), -kFormatLimit, kFormatLimit),
                Clamp(ToInt32(decimals), -1, kFormatLimit), value);
  result.Recount();
  return result;
}

BasicString BytesToHexString(const unsigned char* bytes, int32_t count) {
  static const char kDigits[] = "0123456789ABCDEF";
  BasicString result;
  if (count <= 0) return result;
  char* text = result.WriteBuffer(static_cast<uint32_t>(count) * 2);
  for (int32_t i = 0; i < count; ++i) {
    text[2 * i] = kDigits[bytes[i] >> 4];
    text[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  text[2 * count] = 0;
  result.Recount();
  return result;
}

double operator==(const BasicString& first, const BasicString& second) {
  if (first.Length() != second.Length()) return 0.0;
  return std::strcmp(first.CStr(), second.CStr()) == 0 ? 1.0 : 0.0;
}

double FINDSTR(const char* text, const char* pattern) {
  const char* found = std::strstr(text, pattern);
  return found == nullptr ? -1.0 : static_cast<double>(found - text);
}
double FINDSTR(const char* text, const BasicString& pattern) { return FINDSTR(text, pattern.CStr()); }
double FINDSTR(const BasicString& text, const char* pattern) { return FINDSTR(text.CStr(), pattern); }
double FINDSTR(const BasicString& text, const BasicString& pattern) { return FINDSTR(text.CStr(), pattern.CStr()); }

BasicString SUBTEXT_S(const BasicString& text, double start, double count) {
  BasicString result;
  const double length = text.Length();
  if (length < ToUInt32(start + count)) count = length - start;
  if (!(count > 0.0 && start <= length && start >= 0.0)) return result;
  // Only the bytes taken are copied, up to the text's first 0 byte.
  const char* from = text.CStr() + ToUInt32(start);
  result.AssignExact(from, static_cast<uint32_t>(strnlen(from, ToUInt32(count))));
  return result;
}

double SPLITTEXT(const BasicString& text, StringArray& target, const BasicString& delimiters) {
  // The parts are taken before the target is emptied: the text or the
  // delimiters may be elements of the target itself.
  const char* cursor = text.CStr();
  const char* delimiterSet = delimiters.CStr();
  std::vector<BasicString> parts;
  while (true) {
    cursor += std::strspn(cursor, delimiterSet);
    if (*cursor == 0) break;
    const size_t partLength = std::strcspn(cursor, delimiterSet);
    BasicString part;
    part.AssignExact(cursor, static_cast<uint32_t>(partLength));
    parts.push_back(std::move(part));
    cursor += partLength;
  }
  target.Dim(0.0);
  target.Dim(static_cast<double>(parts.size()));
  for (size_t i = 0; i < parts.size(); ++i) *target.ElementAt(static_cast<int32_t>(i)) = std::move(parts[i]);
  return static_cast<double>(parts.size());
}

BasicString SUBSTITUTE_S(BasicString& text, const BasicString& search, const BasicString& replacement) {
  const uint32_t searchLength = search.Length();
  const uint32_t replacementLength = replacement.Length();
  if (searchLength == 0 || std::strlen(search.CStr()) != searchLength) return text;
  const char* source = text.CStr();
  const std::vector<const char*> occurrences = Occurrences(source, search.CStr(), searchLength);
  if (occurrences.empty()) return text;
  if (searchLength == replacementLength) {
    char* bytes = text.WriteBuffer(text.Length());  // the block source points into
    for (const char* at : occurrences) std::memmove(bytes + (at - source), replacement.CStr(), replacementLength);
    return text;
  }
  // Built beside the text at its final length, then put in its place: the
  // search and the replacement may be the text itself.
  const uint64_t count = occurrences.size();
  const uint64_t length = std::strlen(source) - count * searchLength + count * replacementLength;
  if (length >= UINT32_MAX) AllocationFailed();
  BasicString result;
  result.Reserve(static_cast<uint32_t>(length));
  const char* copied = source;
  for (const char* at : occurrences) {
    result.AppendBytes(copied, static_cast<uint32_t>(at - copied));
    result.Append(replacement);
    copied = at + searchLength;
  }
  result.AppendCStr(copied);
  text = std::move(result);
  return text;
}
