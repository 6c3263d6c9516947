// The records the pad fills for the dialect's joystick and pointer
// commands, laid out as a desktop system reports a game controller and a
// mouse.
#pragma once

#include <algorithm>
#include <cstdint>

// The hat values of the four directions, and the one that names none.
constexpr int32_t kHatUp = 0;
constexpr int32_t kHatRight = 9000;
constexpr int32_t kHatDown = 18000;
constexpr int32_t kHatLeft = 27000;
constexpr int32_t kHatCentred = -1;

constexpr int32_t kAxisFull = 32767;

// An axis value as the dialect reads it: -1.0 to 1.0.
inline double AxisPosition(int32_t axis) { return std::clamp(axis / static_cast<double>(kAxisFull), -1.0, 1.0); }

struct JoystickState {
  // x, y, z, rotation x, rotation y, rotation z; the pad fills x, y, the
  // L-R axis (rotation x) and the volume axis (rotation z).
  int32_t axes[6] = {};
  int32_t further[2] = {};
  // Hundredths of a degree (0 up, 9000 right, 18000 down, 27000 left). The
  // pad has no hat; they stay centred.
  int32_t hats[4] = {kHatCentred, kHatCentred, kHatCentred, kHatCentred};
  // Non-zero while held; the pad fills the first eleven.
  uint8_t buttons[32] = {};
};

struct PointerState {
  int16_t pressed = 0;
  int16_t button2 = 0;
  int16_t button3 = 0;
  int16_t dx = 0;
  int16_t dy = 0;
  int16_t dz = 0;
};
