// The dialect's string value: a growable byte buffer holding NUL-terminated
// text together with its length. Strings that were never written point at
// one shared read-only empty text and cost no allocation; growth goes in
// steps of 512 bytes and never shrinks.
#pragma once

#include <cstdint>

class BasicString {
 public:
  BasicString();
  BasicString(const char* source);  // NOLINT: the dialect converts raw text implicitly
  BasicString(const BasicString& other);
  BasicString(BasicString&& other) noexcept;
  ~BasicString();

  BasicString& operator=(const BasicString& other) { return Assign(other); }
  BasicString& operator=(BasicString&& other) noexcept;
  BasicString& operator=(const char* source) { return AssignCStr(source); }
  BasicString& operator=(int value);
  BasicString& operator=(float value);
  BasicString& operator=(double value);

  // Guarantees capacity > n; keeps the text.
  void Reserve(uint32_t n);
  BasicString& Assign(const BasicString& other);
  BasicString& AssignCStr(const char* source);
  // Replaces the block with one of exactly count + 1 bytes: the first count
  // bytes of source (none of them 0) and the terminator.
  BasicString& AssignExact(const char* source, uint32_t count);
  // Reserves n and hands out the text for the caller to fill; the caller
  // then calls Recount.
  char* WriteBuffer(uint32_t n);
  void Recount();

  BasicString& Append(const BasicString& other);
  BasicString& AppendCStr(const char* source);
  // Appends count bytes of source, up to a 0 byte among them (zeros fill
  // the rest of count).
  void AppendBytes(const char* source, uint32_t count);
  BasicString& operator+=(int value);
  BasicString& operator+=(float value);
  BasicString& operator+=(double value);

  // Writes a 0 at position p (which the caller keeps within the capacity)
  // and recounts.
  void Truncate(uint32_t p);
  // Drops trailing bytes below 32 (line ends and other control bytes).
  void TrimControlTail();
  void BackslashesToSlashes();
  void Print() const;

  // Never null.
  const char* CStr() const;
  uint32_t Length() const { return length_; }
  uint32_t Capacity() const { return capacity_; }
  // strtod of the text; 0.0 when it holds no number.
  double ToNumber() const;

  // The byte comparison with a raw text: negative, zero or positive.
  int Compare(const char* text) const;
  // -1, 0 or +1 as the text's number lies below, at or above the value; 0
  // when either is NaN.
  int Compare(const double& value) const;

  // The byte at index as 0..255; 0 for the empty string and for an index
  // outside the text.
  int CharAt(int index) const;
  // Stores the low 8 bits of byte at index; an index outside the text
  // changes nothing. The length stays as it was (see Recount).
  void SetCharAt(int index, int byte);

 private:
  // Copies at most count bytes of source to dest, stops at a 0 byte of the
  // source and fills the rest of count with zeros, then terminates.
  static void BoundedCopy(char* dest, const char* source, uint32_t count);
  void ReleaseBlock();
  void AssignNumberText(double value);

  char* text_;
  uint32_t capacity_;
  uint32_t length_;
};

// Writes the number text of value ("%-#.*g" shortened: no leading 0 before
// the point, no trailing zeros or point without an exponent) into buffer,
// which holds at least kNumberBufferSize bytes; returns buffer.
constexpr int kNumberBufferSize = 64;
char* FormatNumber(double value, int precision, char* buffer);

// A copy of source whose ASCII letters (up to its first NUL) are turned to
// the case; every other byte unchanged. LOWERTEXT$ and UPPERTEXT$ rest on it.
enum class LetterCase { kLower, kUpper };
BasicString WithLetterCase(const BasicString& source, LetterCase letterCase);

// The dialect's LOWERTEXT$: A..Z become a..z, every other byte unchanged.
BasicString LOWERTEXT_S(const BasicString& source);
