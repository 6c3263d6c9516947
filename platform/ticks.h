// The stand-in's ticks: one for every presented frame and one for every
// round of an input wait. The pad script and the trace count in ticks, so a
// scripted run does not depend on how fast the clock runs.
#pragma once

#include <cstdint>

// Ticks counted since the process started.
uint64_t PlatformCurrentTick();
// An input wait calls this once for each of its rounds.
void PlatformInputWaitRound();
// Counts one tick and returns the new count (for PlatformFramePresented).
uint64_t PlatformCountTick();
// Called after every tick counted (the pad script takes its screenshots
// there); one listener, replaced by the next call.
void PlatformSetTickListener(void (*listener)());
