// The wall clock of the handheld: seconds and microseconds since the Unix
// epoch, as the system's time of day gives them, with the sleeps and the
// frame notification that move it on.
//
// GP2X_CLOCK=virtual replaces the system clock by a virtual one
// (platform/virtual_clock.h) that starts at a fixed time and moves on only
// through the calls below: by one frame interval per presented frame and by
// the length of every sleep or busy wait. Nothing then really sleeps or
// spins, so a scripted run is fast and repeats itself exactly.
#pragma once

#include <cstdint>

struct WallTime {
  int64_t seconds;
  int64_t microseconds;
};

WallTime PlatformTimeOfDay();
// Gives up the processor for the given time.
void PlatformSleep(int64_t seconds, int64_t nanoseconds);
// One round of a busy wait that still has remainingMs to go before its
// deadline. The system clock just lets the loop spin on; the virtual clock
// moves on by the remaining time, so the loop's next reading is past it.
void PlatformBusyWaitRound(double remainingMs);
// The display calls this once for every frame it presents, before the
// frame pacing waits for the next deadline. It counts one tick
// (platform/ticks.h) and writes the frame's trace line.
void PlatformFramePresented(double frameIntervalMs);
// Milliseconds since the clock was first asked, in 32 bits (wrapping), for
// devices that are read at most every so many milliseconds.
uint32_t PlatformTicksMs();
