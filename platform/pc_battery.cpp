// A PC has neither gauge, so both are missing unless GP2X_ROOT holds
// stand-in files for them.
#include <fcntl.h>
#include <unistd.h>

#include "platform/battery.h"
#include "platform/handheld_paths.h"
#include "platform/pc_read_fully.h"

namespace {

// Reads up to size bytes of the device into buffer (ReadFully); false
// when the device cannot be opened.
bool ReadDevice(const char* device, void* buffer, size_t size) {
  const int descriptor = open(HandheldPath(device).c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  ReadFully(descriptor, buffer, size);
  close(descriptor);
  return true;
}

}  // namespace

bool PlatformReadBatteryCounter(uint16_t& counter) { return ReadDevice("/dev/batt", &counter, sizeof counter); }

void PlatformReadBatteryConverter(unsigned char (&reading)[4]) {
  ReadDevice("/dev/mmsp2adc", reading, sizeof reading);
}
