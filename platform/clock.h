// The wall clock of the handheld: seconds and microseconds since the Unix
// epoch, as the system's time of day gives them.
#pragma once

#include <cstdint>

struct WallTime {
  int64_t seconds;
  int64_t microseconds;
};

WallTime PlatformTimeOfDay();
