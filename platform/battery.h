// The handheld's battery gauges: "/dev/batt", a counter of the battery's
// voltage, and on handhelds without it the coarse level of the
// "/dev/mmsp2adc" converter.
#pragma once

#include <cstdint>

// Reads up to 2 bytes of the counter over counter (in the machine's byte
// order); false when the device cannot be opened.
bool PlatformReadBatteryCounter(uint16_t& counter);
// Reads up to 4 bytes of the converter over reading, whose first 16-bit
// value is the level; a device that cannot be opened or read leaves it.
void PlatformReadBatteryConverter(unsigned char (&reading)[4]);
