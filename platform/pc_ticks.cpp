#include "platform/ticks.h"

namespace {

uint64_t gTicks = 0;

}  // namespace

uint64_t PlatformCurrentTick() { return gTicks; }

uint64_t PlatformCountTick() { return ++gTicks; }

void PlatformInputWaitRound() { PlatformCountTick(); }
