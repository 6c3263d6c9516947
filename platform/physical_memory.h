// The handheld's physical memory as the display hardware addresses it.
// Upper memory, the top 32 MB of the RAM, holds everything that the
// display controller shows or the blitter copies, so the engine maps it
// into the process and hands out physical addresses for the hardware.
#pragma once

#include <cstdint>

constexpr uint32_t kUpperPhysicalBase = 0x2000000u;
constexpr uint32_t kUpperPhysicalSize = 0x2000000u;

// Makes physical memory reachable (on the handheld: the MMU module is
// loaded and "/dev/mem" opened). False when it cannot be reached.
bool OpenPhysicalMemory();
// Gives up the means of making new mappings; mappings already made stay.
void ClosePhysicalMemory();
// Maps size bytes at a physical address into the process, readable and
// writable; null when they cannot be mapped.
void* MapPhysicalMemory(uint32_t physical, uint32_t size);
