// How the screen object turns its float positions into pixel positions,
// and sizes into the 16-bit fields of its size records.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/number_convert.h"

// Truncated toward zero, saturating; NaN gives 0.
inline int32_t Truncate(float value) { return ToInt32(static_cast<double>(value)); }

// Clamped to the 16-bit range of the size records.
inline int16_t ToSize16(int32_t value) { return static_cast<int16_t>(std::clamp(value, INT16_MIN + 0, INT16_MAX + 0)); }
