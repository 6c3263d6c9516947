/*
 * Counts ticks in one process-wide counter, and each count, including each input-wait round, calls
 * the single registered listener.
 */
#include "platform/ticks.h"

namespace {

uint64_t gTicks = 0;
void (*gTickListener)() = nullptr;

}  // namespace

uint64_t PlatformCurrentTick() { return gTicks; }

uint64_t PlatformCountTick() {
  ++gTicks;
  if (gTickListener != nullptr) gTickListener();
  return gTicks;
}

void PlatformSetTickListener(void (*listener)()) { gTickListener = listener; }

void PlatformInputWaitRound() { PlatformCountTick(); }
