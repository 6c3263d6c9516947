// Upper memory is handed out in runs of blocks; a parser that loses a run
// on some input shrinks what every later picture can use.
#pragma once

#include <cstdint>

#include "devices/upper_memory.h"

// The number of blocks that belong to runs handed out (reserved runs included).
inline int64_t UpperBlocksInUse() {
  int64_t inUse = 0;
  for (int32_t run : gUpperBlockMap.blocks) inUse += run;
  return inUse;
}
