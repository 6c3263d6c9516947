// The word the handheld's button device "/dev/GPIO" delivers: 32 bits,
// little-endian, one bit set for each button held.
#pragma once

#include <cstdint>

enum GpioBit : uint32_t {
  kGpioUp = 0,
  kGpioUpLeft = 1,
  kGpioLeft = 2,
  kGpioDownLeft = 3,
  kGpioDown = 4,
  kGpioDownRight = 5,
  kGpioRight = 6,
  kGpioUpRight = 7,
  kGpioStart = 8,
  kGpioSelect = 9,
  kGpioL = 10,
  kGpioR = 11,
  kGpioA = 12,
  kGpioB = 13,
  kGpioX = 14,
  kGpioY = 15,
  kGpioVolumeUp = 16,
  kGpioVolumeDown = 17,
  kGpioClick = 18,
};

constexpr uint32_t GpioMask(GpioBit bit) { return uint32_t{1} << bit; }

// Both volume buttons: the combination that ends a program.
constexpr uint32_t kGpioQuitCombination = GpioMask(kGpioVolumeUp) | GpioMask(kGpioVolumeDown);
