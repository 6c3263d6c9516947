// The wall clock of the handheld: seconds and microseconds since the Unix
// epoch, as the system's time of day gives them, with the sleeps and the
// frame notification that move it on.
#pragma once

#include <cstdint>

struct WallTime {
  int64_t seconds;
  int64_t microseconds;
};

WallTime PlatformTimeOfDay();
// Gives up the processor for the given time.
void PlatformSleep(int64_t seconds, int64_t nanoseconds);
// The display calls this once for every frame it presents, before the
// frame pacing waits for the next deadline.
void PlatformFramePresented(double frameIntervalMs);
