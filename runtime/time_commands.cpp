/*
 * Reads and waits on the millisecond clock that start-up and SHOWFRAME set.
 */
#include "runtime/time_commands.h"

#include "platform/clock.h"
#include "platform/number_convert.h"
#include "runtime/frame_clock.h"
#include "runtime/runtime_state.h"

double FRAMETIME() {
  const double difference = gRuntime.frameTime - gRuntime.previousFrameTime;
  return difference > 0.0 ? difference : 1.0;
}

double ELAPSEDMS() { return FrameClockNow() - gRuntime.startTime; }

void WAITMS(double ms) {
  const uint32_t milliseconds = ToUInt32(ms);
  // The value is split into seconds and nanoseconds: 2500 gives 2 s and 500000000 ns.
  PlatformSleep(milliseconds / 1000, static_cast<int64_t>(milliseconds % 1000) * 1000000);
}

void DELAYMS(double ms) {
  const double target = ELAPSEDMS() + ms;
  // The remaining time is recomputed each round from the clock.
  for (double elapsed = ELAPSEDMS(); elapsed < target; elapsed = ELAPSEDMS()) PlatformBusyWaitRound(target - elapsed);
}
