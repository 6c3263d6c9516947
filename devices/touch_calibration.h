// The touchscreen's calibration, as "/etc/pointercal" stores it: seven
// numbers a0..a6, of which a0, a2, a4 and a5 map a raw sample to the screen.
#pragma once

#include <cstddef>
#include <cstdint>

struct TouchCalibration {
  int32_t a[7] = {6203, 0, -1501397, 0, -4200, 16132680, 65536};
};

// The numbers of a calibration file's text (length bytes, not necessarily
// terminated), separated by white space, replace a0, a1, ... in order; a
// value that is missing, not a number or beyond 32 bits keeps what it was.
void ParsePointercal(const char* text, size_t length, TouchCalibration& calibration);

struct TouchPoint {
  int64_t x;
  int64_t y;
};

// X = (a0 * rawX + a2) >> 16, Y = (a4 * rawY + a5) >> 16, in 64 bits so
// that no calibration can overflow.
TouchPoint CalibrateTouch(const TouchCalibration& calibration, uint16_t rawX, uint16_t rawY);
