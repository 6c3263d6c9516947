// The display's waits on the hardware. Each polls a bounded number of
// times, so a device that never answers cannot hang the program.
#pragma once

constexpr int kMaxHardwarePolls = 1 << 20;

// Waits until the blitter reads idle; false when it never did.
bool WaitBlitterIdle();
// Starts the programmed blitter operation and waits for it to finish.
void StartBlitter();
// Waits for the start of the next vertical sync; false when it never came.
bool WaitVerticalSync();
