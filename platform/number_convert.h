// Conversions from the dialect's doubles to the integers the engine works
// with. Every command that takes a number where it needs an integer goes
// through these, so that NaN, infinities and values beyond the integer's
// range never reach a C conversion (whose result would be undefined).
#pragma once

#include <cstdint>

// Truncates toward zero; NaN gives 0, values beyond the range give the
// nearest limit.
int32_t ToInt32(double value);
int64_t ToInt64(double value);

// Truncates toward zero; NaN and negative values give 0, values beyond
// 32 bits give 0xFFFFFFFF.
uint32_t ToUInt32(double value);

