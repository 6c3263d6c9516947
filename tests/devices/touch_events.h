// The touchscreen's events as the device delivers them, for the stand-in
// device file under GP2X_ROOT.
#pragma once

#include <cstdint>
#include <string>

// A 16-byte event: pressure, raw x, raw y (little-endian), then unused
// bytes.
inline std::string TouchEvent(uint16_t pressure, uint16_t x, uint16_t y) {
  std::string event(16, '\0');
  const uint16_t values[] = {pressure, x, y};
  for (int i = 0; i < 3; ++i) {
    event[2 * i] = static_cast<char>(values[i] & 0xFF);
    event[2 * i + 1] = static_cast<char>(values[i] >> 8);
  }
  return event;
}

// With this calibration a raw sample is its own screen position.
constexpr char kIdentityCalibration[] = "65536 0 0 0 65536 0 65536\n";
