// The display controller's and the blitter's registers (offsets in
// platform/mmsp2_registers.h), the I2C controller's among the former. Every
// register access of the display device and of the device-identifier query
// goes through these accessors; on the handheld they read and write the
// mapped register windows, on a PC the stand-in serves them.
#pragma once

#include <cstdint>

// Maps both register windows; returns the blitter window's address (for
// the diagnostics) or null when they cannot be mapped.
const void* OpenDisplayRegisters();

uint16_t ReadDisplayRegister(uint32_t offset);
void WriteDisplayRegister(uint32_t offset, uint16_t value);
uint32_t ReadBlitterRegister(uint32_t offset);
void WriteBlitterRegister(uint32_t offset, uint32_t value);
