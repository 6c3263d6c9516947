// The handheld's button device "/dev/GPIO": every read of 4 bytes gives the
// current button word (platform/gpio_bits.h). Opened non-blocking.
#pragma once

#include <cstddef>

// A descriptor. On a PC, when neither the device, nor a pad script, nor
// the window's keyboard can give the buttons, it says so on standard error
// and ends the program with a failure status.
int PlatformGpioOpen();
// Bytes read (up to size), or -1.
long PlatformGpioRead(int descriptor, void* buffer, size_t size);
void PlatformGpioClose(int descriptor);
