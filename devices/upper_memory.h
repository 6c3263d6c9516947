// Upper memory: the top 32 MB of the handheld's RAM (physical 0x2000000 to
// 0x3FFFFFF), which the blitter and the display controller address
// physically. Display pages, the depth buffer and sprite pixels live here,
// handed out in runs of 1 KB blocks by a first-fit allocator.
#pragma once

#include <cstdint>

constexpr int32_t kUpperBlockSize = 1024;
constexpr int32_t kUpperBlockCount = 32768;

struct UpperBlockMap {
  // Per block: the run's length in blocks at a run's first block, else 0.
  int32_t blocks[kUpperBlockCount];
  uint8_t* base;  // the mapped window; null while unmapped
};

extern UpperBlockMap gUpperBlockMap;

// Maps the window and enters the reserved runs (the display pages among
// them); does nothing while mapped. Allocation fails while unmapped.
void UpperInit();
void UpperShutdown();
void* UpperMalloc(uint32_t size);
void* UpperCalloc(uint32_t size);
void UpperFree(void* address);
int32_t GetUpperSize(void* address);
uint32_t UpperToPhysical(const void* address);
