// GP2X_TRACE=FILE: the stand-in appends a line to FILE for every sound
// the program starts (from a slot that holds one, whether or not the PC's
// mixer has a channel free for it) and every frame presented, so that
// tests can see what the handheld would have played and shown. Each line starts with the tick
// (platform/ticks.h) at which it happened:
//   <tick> frame
//   <tick> sound <slot> <volume 0..128> <file>
// Without the setting nothing is written.
#pragma once

#include <cstdint>

void PlatformTraceFrame(uint64_t tick);
void PlatformTraceSoundStarted(int slot, int volume, const char* fileName);
