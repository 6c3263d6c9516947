// The handheld's button device "/dev/GPIO": every read of 4 bytes gives the
// current button word (platform/gpio_bits.h). Opened non-blocking.
#pragma once

#include <cstddef>

// A descriptor, or -1 when the device is not there.
int PlatformGpioOpen();
// Bytes read (up to size), or -1.
long PlatformGpioRead(int descriptor, void* buffer, size_t size);
void PlatformGpioClose(int descriptor);
