// The PC stand-in's upper memory: one 32 MB anonymous mapping that stands
// at physical 0x2000000. The blitter engine and the screen reach pages and
// sprites through it by their physical addresses.
#pragma once

#include <cstdint>

// The mapping, made on first use; null when it cannot be made.
uint8_t* UpperWindow();
// The process address of size bytes at a physical address, or null when
// any of them lies outside upper memory.
uint8_t* UpperWindowAt(uint64_t physical, uint64_t size);
