/*
 * Joins the platform's seconds and microseconds into one millisecond count that keeps the
 * fraction.
 */
#include "runtime/frame_clock.h"

#include "platform/clock.h"

double FrameClockNow() {
  const WallTime now = PlatformTimeOfDay();
  return static_cast<double>(now.seconds) * 1000.0 + static_cast<double>(now.microseconds) / 1000.0;
}
