#include "platform/number_convert.h"

#include <cmath>
#include <limits>

namespace {

template <typename Int>
Int Saturate(double value) {
  if (std::isnan(value)) return 0;
  const double truncated = std::trunc(value);
  // The limits of a 64-bit integer are not exact doubles; compare against
  // the powers of two that bound the range instead.
  const double lowest = static_cast<double>(std::numeric_limits<Int>::min());
  const double beyondHighest = std::ldexp(1.0, std::numeric_limits<Int>::digits);
  if (truncated < lowest) return std::numeric_limits<Int>::min();
  if (truncated >= beyondHighest) return std::numeric_limits<Int>::max();
  return static_cast<Int>(truncated);
}

}  // namespace

int32_t ToInt32(double value) { return Saturate<int32_t>(value); }
int64_t ToInt64(double value) { return Saturate<int64_t>(value); }
uint32_t ToUInt32(double value) { return Saturate<uint32_t>(value); }

