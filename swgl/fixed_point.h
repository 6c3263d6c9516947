// Signed 16.16 fixed point for the software GL and its rasterizers: a value
// v stands for v / 65536 in a signed 32-bit integer. The reciprocals and the
// reciprocal square root start from an 8-entry seed table (indexed by the
// three bits below the leading one) and refine by Newton steps; sine and
// cosine read a quarter-wave table. No routine divides.
//
// Where the arithmetic is meant to wrap at 32 bits (products shifted back
// to 16.16, sums of products, negations) it is carried out on unsigned or
// 64-bit values and the low 32 bits are kept, so no signed overflow occurs
// and every result is the two's-complement one.
#pragma once

#include <cstdint>

constexpr int32_t kFxOne = 0x10000;
constexpr int kFxSeedCount = 8;
constexpr int kFxSineTableSize = 1024;
// 2 pi and 65536 / (2 pi), both truncated.
constexpr int32_t kFxFullCircle = 411774;
constexpr int32_t kFxAngleScale = 10430;

// floor(65536 / (2 + i / 4)) and floor(65536 / sqrt(2 + i / 4)).
extern const uint16_t FxReciprocalSeeds[kFxSeedCount];
extern const uint16_t FxRecipSqrtSeeds[kFxSeedCount];
// One quarter wave, 0 to pi / 2 in 1023 steps; the top entry is 65534.
extern const uint16_t FxSineTable[kFxSineTableSize];

// The low 32 bits of a value, as a signed 32-bit integer.
inline int32_t FxLow32(uint64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
inline int32_t FxLow32(int64_t value) { return FxLow32(static_cast<uint64_t>(value)); }

// 32-bit arithmetic that wraps, done on unsigned 32-bit values.
inline int32_t WrapAdd32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapNeg32(int32_t a) { return WrapSub32(0, a); }
inline int32_t WrapMul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t WrapShl32(int32_t a, int shift) { return FxLow32(uint64_t{static_cast<uint32_t>(a)} << shift); }

// One 64-bit product as a term of a wrapping sum; FxSumShift16 turns the
// sum of such terms into 16.16: (sum >> 16), low 32 bits. A sum of four
// products may pass the 64-bit range; the bits kept do not depend on that.
inline uint64_t FxProduct(int32_t a, int32_t b) { return static_cast<uint64_t>(int64_t{a} * b); }
inline int32_t FxSumShift16(uint64_t sum) { return FxLow32(sum >> 16); }

// (a x b) >> 16 with the product in 64 bits, the low 32 bits kept.
inline int32_t FxMul(int32_t a, int32_t b) { return FxSumShift16(FxProduct(a, b)); }

// A float to 16.16: multiplied by 65536 in single precision and truncated
// toward zero; NaN gives 0, values beyond the range the nearest limit.
int32_t FloatToFixed(float value);

// 1 / a in 16.16; 0x7FFFFFFF for 0.
int32_t FxReciprocal(int32_t a);
// As FxReciprocal with 24 fractional bits in the Newton correction.
int32_t FxReciprocalPrecise(int32_t a);
// 1 / sqrt(a) in 16.16 for a > 0; 0x7FFFFFFF for 0.
int32_t FxRecipSqrt(int32_t a);
// sqrt(a) in 16.16 for a >= 0.
int32_t FxSqrt(int32_t a);
// Sine and cosine of an angle in 16.16 radians, any size.
int32_t FxSin(int32_t angle);
int32_t FxCos(int32_t angle);
// Floor division for b > 0: *q = floor(a / b), *r = a - q x b in 0 .. b - 1;
// returns q. For b = 0, q = 0 and r = a.
int32_t DivMod(int32_t a, int32_t b, int32_t* q, int32_t* r);
