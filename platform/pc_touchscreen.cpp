// A PC has no touchscreen, so the device is missing unless GP2X_ROOT holds
// a stand-in for it (a file or pipe of events).
#include <fcntl.h>
#include <unistd.h>

#include "platform/handheld_paths.h"
#include "platform/touchscreen.h"

int PlatformTouchscreenOpen() {
  return open(HandheldPath("/dev/touchscreen/wm97xx").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

long PlatformTouchscreenRead(int descriptor, void* buffer, size_t size) {
  return static_cast<long>(read(descriptor, buffer, size));
}

void PlatformTouchscreenClose(int descriptor) { close(descriptor); }
