// The F200's touchscreen "/dev/touchscreen/wm97xx": each read gives 16-byte
// events (pressure, raw x, raw y as little-endian 16-bit values first).
#pragma once

#include <cstddef>

// A descriptor, or -1 when there is no touchscreen (the F100). The device
// is opened non-blocking: a read when no event waits returns -1 at once.
int PlatformTouchscreenOpen();
// Bytes read (up to size), or -1.
long PlatformTouchscreenRead(int descriptor, void* buffer, size_t size);
void PlatformTouchscreenClose(int descriptor);
