#include "devices/display_waits.h"

#include "platform/display_hardware.h"
#include "platform/mmsp2_registers.h"

namespace {

bool InVerticalSync() { return (ReadDisplayRegister(kRegStatus) & kStatusVerticalSync) != 0; }

// Polls until the vertical-sync flag reads as wanted.
bool WaitForSyncFlag(bool wanted) {
  for (int poll = 0; poll < kMaxHardwarePolls; ++poll) {
    if (InVerticalSync() == wanted) return true;
  }
  return false;
}

}  // namespace

bool WaitBlitterIdle() {
  for (int poll = 0; poll < kMaxHardwarePolls; ++poll) {
    if ((ReadBlitterRegister(kBlitStatus) & kBlitBusy) == 0) return true;
  }
  return false;
}

void StartBlitter() {
  WriteBlitterRegister(kBlitStatus, kBlitStart);
  WaitBlitterIdle();
}

// A flag that is already set belongs to a sync in progress: wait for its
// end first, so the flip lands at the start of a whole one.
bool WaitVerticalSync() { return WaitForSyncFlag(false) && WaitForSyncFlag(true); }
