/*
 * Reads up to seven whitespace-separated pointercal numbers from a text buffer into a calibration,
 * and applies its linear terms to raw touch samples in 64-bit fixed point with 16 fractional bits.
 */
#include "devices/touch_calibration.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The number that starts the token (base 10, as strtol reads it), when it
// has one that fits 32 bits.
bool ParseNumber(const std::string& token, int32_t& value) {
  errno = 0;
  char* end = nullptr;
  const long number = std::strtol(token.c_str(), &end, 10);
  // strtol stops at the first non-digit, so "12abc" gives 12; a token with no leading digits
  // leaves end at the start and fails. long may be wider than 32 bits, hence the range check.
  if (end == token.c_str() || errno == ERANGE || number < INT32_MIN || number > INT32_MAX) return false;
  value = static_cast<int32_t>(number);
  return true;
}

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0; }

}  // namespace

void ParsePointercal(const char* text, size_t length, TouchCalibration& calibration) {
  size_t index = 0;
  size_t position = 0;
  while (index < 7 && position < length) {
    while (position < length && IsSeparator(text[position])) ++position;
    const size_t start = position;
    while (position < length && !IsSeparator(text[position])) ++position;
    // Only separators remained, so there is no token left.
    if (position == start) break;
    // The token is copied because text need not be terminated. A failed parse still advances
    // index, so later numbers keep their own slots.
    ParseNumber(std::string(text + start, position - start), calibration.a[index]);
    ++index;
  }
}

TouchPoint CalibrateTouch(const TouchCalibration& calibration, uint16_t rawX, uint16_t rawY) {
  const int64_t x = int64_t{calibration.a[0]} * rawX + calibration.a[2];
  const int64_t y = int64_t{calibration.a[4]} * rawY + calibration.a[5];
  // With the defaults and rawX 1000: 6203 * 1000 - 1501397 = 4701603, and 4701603 >> 16 = 71.
  return TouchPoint{x >> 16, y >> 16};
}
