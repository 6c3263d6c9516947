/*
 * Implements the numeric commands over doubles. The degree functions convert with fixed factors,
 * and the inverse sine and cosine clamp their argument at plus or minus 1. MODINT works in 32-bit
 * integers, BOXOVERLAP tests both axes with SpansMeet, and RANDOMINT draws from the ISAAC state
 * kept in gRuntime.
 */
#include "runtime/math_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/number_convert.h"
#include "runtime/isaac.h"
#include "runtime/runtime_state.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

// Whether the spans [a, a + sizeA] and [b, b + sizeB] (sizes may be
// negative) overlap or touch.
bool SpansMeet(double a, double sizeA, double b, double sizeB) {
  const double lowA = std::min(a, a + sizeA);
  const double highA = std::max(a, a + sizeA);
  const double lowB = std::min(b, b + sizeB);
  const double highB = std::max(b, b + sizeB);
  // Spans that only touch count as meeting: a = 0, size 5 and b = 5, size 3 give 5 > 5, which is
  // false, so the result is true.
  return !(std::max(lowA, lowB) > std::min(highA, highB));
}

}  // namespace

double SINDEG(double x) { return std::sin(x * kRadiansPerDegree); }
double COSDEG(double x) { return std::cos(x * kRadiansPerDegree); }
double TANDEG(double x) { return std::tan(x * kRadiansPerDegree); }
double ATANDEG(double y, double x) { return std::atan2(y, x) * kDegreesPerRadian; }

double ASINDEG(double x) {
  // Arguments at or past the edge return the edge angle instead of reaching asin outside its
  // domain.
  if (x >= 1.0) return 90.0;
  if (x <= -1.0) return -90.0;
  return std::asin(x) * kDegreesPerRadian;
}

double ACOSDEG(double x) {
  if (x >= 1.0) return 0.0;
  if (x <= -1.0) return 180.0;
  return std::acos(x) * kDegreesPerRadian;
}

double POWER(double a, double b) { return std::pow(a, b); }
double SQROOT(double x) { return std::sqrt(x); }

double MODINT(double a, double b) {
  const int32_t divisor = ToInt32(b);
  // A divisor that converts to 0 gives 0.0 rather than a division by zero.
  if (b == 0.0 || divisor == 0) return 0.0;
  const int32_t dividend = ToInt32(a);
  // The one quotient that does not fit: INT_MIN / -1; its remainder is 0.
  if (divisor == -1) return 0.0;
  // C++ % takes the sign of the dividend: -7 and 3 give -1.
  return dividend % divisor;
}

double ABSVALUE(double x) { return x < 0.0 ? -x : x; }

double BOXOVERLAP(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2) {
  return SpansMeet(x1, w1, x2, w2) && SpansMeet(y1, h1, y2, h2) ? 1.0 : 0.0;
}

double RANDOMINT(double n) {
  if (n <= 0.0) return 0.0;
  const uint32_t r = IsaacGenerate(gRuntime.random);
  // In 64 bits: trunc(n) + 1 does not fit 32 bits for n >= 4294967295.
  const uint64_t modulus = uint64_t{ToUInt32(n)} + 1;
  // If trunc(n) is 6, the modulus is 7 and the results run from 0 to 6.
  return static_cast<double>(r % modulus);
}
