// The handheld's identifier: 24 bytes of text in the I2C EEPROM, or on
// handhelds without it the drive's identity record.
#pragma once

#include "runtime/basic_string.h"

constexpr int kDeviceIdBufferSize = 32;

// Reads the EEPROM's 24-byte identifier into buffer as text; 1 when all 24
// bytes came, else 0 (a partial text may remain).
int ReadDeviceId(char (&buffer)[kDeviceIdBufferSize]);
// The EEPROM's identifier; failing that the text 40 bytes into the drive's
// identity record; failing that "KQ34OW".
BasicString DeviceIdentifier();
