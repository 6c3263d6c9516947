// How the commands turn the dialect's doubles into the floats of the
// screen object and the scene: rounded to the nearest float, so a double
// beyond the float range gives an infinity of its sign (the float format
// has them; the conversion is defined for every double).
#pragma once

#include <limits>

static_assert(std::numeric_limits<float>::is_iec559, "floats round to an infinity beyond their range");

inline float ToFloat(double value) { return static_cast<float>(value); }
