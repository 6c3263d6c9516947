#include "swgl/fixed_point.h"

#include "platform/number_convert.h"

const uint16_t FxReciprocalSeeds[kFxSeedCount] = {32768, 29127, 26214, 23831, 21845, 20164, 18724, 17476};
const uint16_t FxRecipSqrtSeeds[kFxSeedCount] = {46340, 43690, 41448, 39519, 37837, 36352, 35030, 33842};

namespace {

constexpr int32_t kFxOverflow = 0x7FFFFFFF;
constexpr int32_t kFxInverseSqrt2 = 46340;  // 65536 / sqrt 2, truncated

int CountLeadingZeros(uint32_t m) { return m == 0 ? 32 : __builtin_clz(m); }

// The seed table's index: the three bits below m's leading one (0 when
// there are not three bits below it).
int SeedIndex(uint32_t m, int leadingZeros) {
  return leadingZeros <= 28 ? static_cast<int>((m >> (28 - leadingZeros)) & 7) : 0;
}

// 1 / m for m != 0, Newton-refined twice. The correction keeps
// fractionBits fractional bits: 16 for the plain reciprocal, 24 for the
// precise one. The sign of a is put back at the end; a = 0 gives the
// seed's shifted-out remains.
int32_t ReciprocalWithoutZeroCase(int32_t a, int fractionBits) {
  const int32_t m = a < 0 ? WrapNeg32(a) : a;
  const int leadingZeros = CountLeadingZeros(static_cast<uint32_t>(m));
  const uint32_t seed = uint32_t{FxReciprocalSeeds[SeedIndex(static_cast<uint32_t>(m), leadingZeros)]} << 2;
  int32_t x = leadingZeros > 16 ? FxLow32(uint64_t{seed} << (leadingZeros - 16))
                                : static_cast<int32_t>(seed >> (16 - leadingZeros));
  const int32_t two = 2 << fractionBits;
  for (int step = 0; step < 2; ++step) {
    const int32_t error = WrapSub32(two, FxLow32((int64_t{m} * x) >> (32 - fractionBits)));
    x = FxLow32((int64_t{x} * error) >> fractionBits);
  }
  return a < 0 ? WrapNeg32(x) : x;
}

// The sine of an angle in 1/65536 of a turn.
int32_t SineOfTurnUnits(int32_t turnUnits) {
  const int32_t step = turnUnits >> 4;
  const int32_t inQuarter = step & 0x3FF;
  const int32_t value = (step & 0x400) != 0 ? FxSineTable[kFxSineTableSize - 1 - inQuarter] : FxSineTable[inQuarter];
  return (step & 0x800) != 0 ? -value : value;
}

// A 16.16 angle in radians as 1/65536 of a turn, negative angles first
// brought into the first turn.
int32_t TurnUnits(int32_t angle) {
  if (angle < 0) {
    angle %= kFxFullCircle;
    if (angle < 0) angle += kFxFullCircle;
  }
  return FxMul(angle, kFxAngleScale);
}

}  // namespace

int32_t FloatToFixed(float value) { return ToInt32(static_cast<double>(value * 65536.0f)); }

int32_t FxReciprocal(int32_t a) { return a == 0 ? kFxOverflow : ReciprocalWithoutZeroCase(a, 16); }

int32_t FxReciprocalPrecise(int32_t a) { return a == 0 ? kFxOverflow : ReciprocalWithoutZeroCase(a, 24); }

int32_t FxRecipSqrt(int32_t a) {
  if (a == 0) return kFxOverflow;
  if (a == kFxOne) return kFxOne;
  const int leadingZeros = CountLeadingZeros(static_cast<uint32_t>(a));
  int32_t y = FxRecipSqrtSeeds[SeedIndex(static_cast<uint32_t>(a), leadingZeros)] << 1;
  const int exponent = leadingZeros - 16;
  if (exponent <= 0) {
    y >>= (-exponent) >> 1;
  } else {
    y <<= (exponent >> 1) + (exponent & 1);
  }
  if ((exponent & 1) != 0) y = FxMul(y, kFxInverseSqrt2);
  for (int step = 0; step < 3; ++step) {
    const int32_t squareTimesA = FxMul(y, FxMul(y, a));
    y = FxMul(y >> 1, WrapSub32(0x30000, squareTimesA));
  }
  return y;
}

int32_t FxSqrt(int32_t a) {
  int32_t x = WrapAdd32(a, kFxOne) >> 1;
  for (int step = 0; step < 6; ++step) {
    const int32_t high = x >> 24;
    // From 256.0 up, a and x are scaled down by 8 bits so that x's
    // reciprocal keeps its precision.
    const int32_t quotient = high != 0 && high != -1 ? FxMul(a >> 8, ReciprocalWithoutZeroCase(x >> 8, 16))
                                                     : FxMul(a, ReciprocalWithoutZeroCase(x, 16));
    x = WrapAdd32(quotient, x) >> 1;
  }
  return x;
}

int32_t FxSin(int32_t angle) { return SineOfTurnUnits(TurnUnits(angle)); }

int32_t FxCos(int32_t angle) { return SineOfTurnUnits(TurnUnits(angle) + 0x4000); }

int32_t DivMod(int32_t a, int32_t b, int32_t* q, int32_t* r) {
  int32_t quotient = 0;
  int32_t remainder = a;
  if (b != 0) {
    const uint32_t magnitude = a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
    const uint32_t divisor = static_cast<uint32_t>(b);
    const int32_t wholeQuotient = FxLow32(uint64_t{magnitude / divisor});
    const int32_t wholeRemainder = FxLow32(uint64_t{magnitude % divisor});
    if (a >= 0) {
      quotient = wholeQuotient;
      remainder = wholeRemainder;
    } else if (wholeRemainder != 0) {
      quotient = WrapSub32(WrapNeg32(wholeQuotient), 1);
      remainder = WrapSub32(b, wholeRemainder);
    } else {
      quotient = WrapNeg32(wholeQuotient);
      remainder = 0;
    }
  }
  *q = quotient;
  *r = remainder;
  return quotient;
}
