/*
 * Implements BasicString's storage: text_ is either the shared empty text with capacity 0 or a
 * heap block with room for the text and its terminator. Writes go through Reserve, which grows the
 * block in 512-byte steps and carries the old text over. A size reaching UINT32_MAX ends the
 * program through AllocationFailed. Copies go through BoundedCopy, and AssignCStr and AppendBytes
 * guard against Reserve moving the block they read from. Numbers become text through FormatNumber.
 */
#include "runtime/basic_string.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "runtime/error_exit.h"

namespace {

// Strings that never allocated point here, and CStr hands it out for an
// empty string; it is never written or freed.
const char kSharedEmptyText[1] = {0};

char* SharedEmpty() { return const_cast<char*>(kSharedEmptyText); }

constexpr uint64_t kMaxCapacity = UINT32_MAX;

// Sums two lengths; a sum beyond what a string can hold ends the program
// as an allocation failure instead of wrapping around.
uint32_t AddLengths(uint32_t a, uint64_t b) {
  // a is widened to 64 bits by b, so the sum cannot wrap; refusing sums at or above UINT32_MAX
  // keeps room for the terminator.
  const uint64_t sum = a + b;
  if (sum >= kMaxCapacity) AllocationFailed();
  return static_cast<uint32_t>(sum);
}

}  // namespace

BasicString::BasicString() : text_(SharedEmpty()), capacity_(0), length_(0) {}

BasicString::BasicString(const char* source) : BasicString() { AssignCStr(source); }

BasicString::BasicString(const BasicString& other) : BasicString() { Assign(other); }

// The source is left as a fresh empty string, so its destructor frees nothing.
BasicString::BasicString(BasicString&& other) noexcept
    : text_(other.text_), capacity_(other.capacity_), length_(other.length_) {
  other.text_ = SharedEmpty();
  other.capacity_ = 0;
  other.length_ = 0;
}

BasicString::~BasicString() { ReleaseBlock(); }

BasicString& BasicString::operator=(BasicString&& other) noexcept {
  if (this != &other) {
    ReleaseBlock();
    text_ = other.text_;
    capacity_ = other.capacity_;
    length_ = other.length_;
    other.text_ = SharedEmpty();
    other.capacity_ = 0;
    other.length_ = 0;
  }
  return *this;
}

void BasicString::ReleaseBlock() {
  // This leaves text_ dangling, and each caller sets it right after.
  if (text_ != kSharedEmptyText) delete[] text_;
}

void BasicString::Reserve(uint32_t n) {
  if (capacity_ > n) return;
  // n is rounded down to a multiple of 512 and 512 is added, so capacity ends above n: n = 0 gives
  // 512, n = 511 gives 512, and n = 512 gives 1024.
  uint64_t newCapacity = (static_cast<uint64_t>(n) & ~uint64_t{511}) + 512;
  if (newCapacity > kMaxCapacity) {
    // Near the top the capacity is clamped to UINT32_MAX, which still exceeds any smaller n; only
    // n equal to UINT32_MAX leaves no room.
    if (n == kMaxCapacity) AllocationFailed();
    newCapacity = kMaxCapacity;
  }
  // Zeroed, so that bytes beyond the copied text are never undefined.
  char* block = new (std::nothrow) char[newCapacity]();
  if (block == nullptr) AllocationFailed();
  if (text_ != kSharedEmptyText) {
    // The new block is larger than the old one, so the old text and its terminator fit.
    std::strcpy(block, text_);
    delete[] text_;
  }
  text_ = block;
  capacity_ = static_cast<uint32_t>(newCapacity);
}

void BasicString::BoundedCopy(char* dest, const char* source, uint32_t count) {
  // dest and source may lie in the same block, as in AppendBytes from its own text, so the copy
  // uses memmove.
  const size_t textBytes = strnlen(source, count);
  std::memmove(dest, source, textBytes);
  std::memset(dest + textBytes, 0, count - textBytes);
  // This needs count + 1 bytes at dest, which Reserve's capacity above n provides.
  dest[count] = 0;
}

BasicString& BasicString::Assign(const BasicString& other) {
  if (this == &other) return *this;
  const uint32_t count = other.length_;
  Reserve(count);
  length_ = count;
  BoundedCopy(text_, other.CStr(), count);
  return *this;
}

BasicString& BasicString::AssignCStr(const char* source) {
  const size_t count = std::strlen(source);
  if (count >= kMaxCapacity) AllocationFailed();
  // Reserve may replace and free the block before the copy, which would leave source pointing into
  // freed memory.
  if (source >= text_ && source < text_ + capacity_) {
    // Assigning a part of this string's own text: copy it out first.
    BasicString copy(source);
    return Assign(copy);
  }
  Reserve(static_cast<uint32_t>(count));
  length_ = static_cast<uint32_t>(count);
  BoundedCopy(text_, source, length_);
  return *this;
}

BasicString& BasicString::AssignExact(const char* source, uint32_t count) {
  if (count >= kMaxCapacity) AllocationFailed();
  // The new block is filled before the old one is released, so source may lie in this string's own
  // text.
  char* block = new (std::nothrow) char[count + 1];
  if (block == nullptr) AllocationFailed();
  std::memcpy(block, source, count);
  block[count] = 0;
  ReleaseBlock();
  text_ = block;
  // The capacity is exact, so the next Reserve of count or more grows the block again.
  capacity_ = count + 1;
  length_ = count;
  return *this;
}

char* BasicString::WriteBuffer(uint32_t n) {
  Reserve(n);
  return text_;
}

void BasicString::Recount() {
  if (capacity_ == 0) {
    length_ = 0;
    return;
  }
  const void* zero = std::memchr(text_, 0, capacity_);
  // Example: a block holding "abc" and then zeros gives length 3; a block with no zero at all
  // counts its whole capacity.
  length_ = zero == nullptr ? capacity_ : static_cast<uint32_t>(static_cast<const char*>(zero) - text_);
}

void BasicString::AppendBytes(const char* source, uint32_t count) {
  const uint32_t oldLength = length_;
  const uint32_t newLength = AddLengths(oldLength, count);
  const bool fromSelf = source >= text_ && source < text_ + capacity_;
  // The position is kept as an offset because Reserve may move the block. Appending "ab" to itself
  // reads from offset 0 of the new block and writes at offset 2, giving "abab".
  const uint64_t sourceOffset = fromSelf ? static_cast<uint64_t>(source - text_) : 0;
  Reserve(newLength);
  if (fromSelf) source = text_ + sourceOffset;  // the block may have moved
  BoundedCopy(text_ + oldLength, source, count);
  length_ = newLength;
}

BasicString& BasicString::Append(const BasicString& other) {
  AppendBytes(other.CStr(), other.length_);
  return *this;
}

BasicString& BasicString::AppendCStr(const char* source) {
  const size_t count = std::strlen(source);
  if (count >= kMaxCapacity) AllocationFailed();
  AppendBytes(source, static_cast<uint32_t>(count));
  return *this;
}

void BasicString::Truncate(uint32_t p) {
  if (capacity_ == 0) return;  // the shared empty text is never written
  text_[p] = 0;
  Recount();
}

void BasicString::TrimControlTail() {
  // On the shared empty text the length is 0, so nothing is ever written to it.
  while (length_ > 0 && static_cast<unsigned char>(text_[length_ - 1]) < 32) {
    text_[length_ - 1] = 0;
    --length_;
  }
}

void BasicString::BackslashesToSlashes() {
  if (capacity_ == 0) return;
  for (char* p = text_; *p != 0; ++p) {
    if (*p == '\\') *p = '/';
  }
}

void BasicString::Print() const { std::printf("%s", CStr()); }

const char* BasicString::CStr() const {
  // A length of 0 hands out the shared empty text even when a block still holds leftover bytes.
  return length_ != 0 ? text_ : kSharedEmptyText;
}

double BasicString::ToNumber() const { return std::strtod(CStr(), nullptr); }

BasicString& BasicString::operator=(int value) {
  // Reserve(64) gives at least 512 bytes, far more than any int's digits need.
  Reserve(64);
  std::snprintf(text_, capacity_, "%d", value);
  length_ = static_cast<uint32_t>(std::strlen(text_));
  return *this;
}

void BasicString::AssignNumberText(double value) {
  Reserve(64);
  FormatNumber(value, 10, text_);
  // FormatNumber turns 0 into ".0": "0.000000000" loses its leading 0 and its zeros stop at two
  // characters. Here that reads as "0".
  if (std::strcmp(text_, ".0") == 0) {
    std::strcpy(text_, "0");
  } else {
    const size_t end = std::strlen(text_);
    if (end > 0 && text_[end - 1] == '.') text_[end - 1] = 0;
  }
  length_ = static_cast<uint32_t>(std::strlen(text_));
}

BasicString& BasicString::operator=(double value) {
  AssignNumberText(value);
  return *this;
}

BasicString& BasicString::operator=(float value) {
  AssignNumberText(static_cast<double>(value));
  return *this;
}

BasicString& BasicString::operator+=(int value) {
  // 16 bytes hold the longest int text, "-2147483648", together with its terminator.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", value);
  return AppendCStr(digits);
}

BasicString& BasicString::operator+=(double value) {
  BasicString number;
  number = value;
  return Append(number);
}

BasicString& BasicString::operator+=(float value) { return *this += static_cast<double>(value); }

char* FormatNumber(double value, int precision, char* buffer) {
  // Negative zero reads as zero: the shortening below would otherwise leave
  // a lone minus sign.
  if (value == 0.0) value = 0.0;
  if (precision < 0) precision = 0;
  if (precision > 40) precision = 40;  // keeps every text within the buffer
  // The '#' flag keeps the point and the trailing zeros, so the shortening below always sees them:
  // 0.5 prints as "0.5000000000".
  std::snprintf(buffer, kNumberBufferSize, "%-#.*g", precision, value);

  char* digits = buffer[0] == '-' ? buffer + 1 : buffer;
  // The 0 before the point is dropped after any minus sign, so "-0.5000000000" becomes
  // "-.5000000000".
  if (digits[0] == '0' && digits[1] == '.') std::memmove(digits, digits + 1, std::strlen(digits + 1) + 1);

  // With an exponent, the zeros before it stay, and only a point directly before the 'e' is
  // removed.
  char* end = std::strchr(buffer, 'e');
  if (end == nullptr) {
    size_t length = std::strlen(buffer);
    while (length > 2 && buffer[length - 1] == '0') buffer[--length] = 0;
    end = buffer + length;
  }
  if (end != buffer && end[-1] == '.') std::memmove(end - 1, end, std::strlen(end) + 1);
  return buffer;
}

BasicString WithLetterCase(const BasicString& source, LetterCase letterCase) {
  // For lower case the range 'A'..'Z' shifts up by 0x20; for upper case the range 'a'..'z' shifts
  // down.
  const char first = letterCase == LetterCase::kLower ? 'A' : 'a';
  const int shift = letterCase == LetterCase::kLower ? 0x20 : -0x20;
  BasicString changed(source);
  if (changed.Length() == 0) return changed;
  // The early return keeps an empty copy from allocating. For any other copy, Assign already made
  // the capacity exceed the length, so WriteBuffer hands out the text without reallocating.
  char* text = changed.WriteBuffer(changed.Length());
  for (char* p = text; *p != 0; ++p) {
    if (*p >= first && *p <= first + ('Z' - 'A')) *p = static_cast<char>(*p + shift);
  }
  return changed;
}

BasicString LOWERTEXT_S(const BasicString& source) { return WithLetterCase(source, LetterCase::kLower); }
