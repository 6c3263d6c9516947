// The PC stand-in's I2C controller with the one device on its bus that the
// engine talks to: the EEPROM at slave address 0xA0 that holds the
// handheld's identifier. The display's register file hands it the accesses
// to the controller's registers (kRegI2cControl .. kRegI2cData).
#pragma once

#include <cstdint>

bool IsI2cRegister(uint32_t offset);
uint16_t ReadI2cRegister(uint32_t offset);
void WriteI2cRegister(uint32_t offset, uint16_t value);
