// A PC has neither gauge, so both are missing unless GP2X_ROOT holds
// stand-in files for them.
#include <fcntl.h>
#include <unistd.h>

#include "platform/battery.h"
#include "platform/handheld_paths.h"

namespace {

// Reads up to size bytes of the device into buffer; a short or failed read
// leaves the rest of the buffer as it was. False when the device cannot be
// opened.
bool ReadDevice(const char* device, void* buffer, size_t size) {
  const int descriptor = open(HandheldPath(device).c_str(), O_RDONLY);
  if (descriptor < 0) return false;
  unsigned char* bytes = static_cast<unsigned char*>(buffer);
  for (ssize_t count; size > 0 && (count = read(descriptor, bytes, size)) > 0;) {
    bytes += count;
    size -= static_cast<size_t>(count);
  }
  close(descriptor);
  return true;
}

}  // namespace

bool PlatformReadBatteryCounter(uint16_t& counter) { return ReadDevice("/dev/batt", &counter, sizeof counter); }

void PlatformReadBatteryConverter(unsigned char (&reading)[4]) {
  ReadDevice("/dev/mmsp2adc", reading, sizeof reading);
}
