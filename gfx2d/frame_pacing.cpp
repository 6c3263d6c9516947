#include "gfx2d/frame_pacing.h"

#include "platform/number_convert.h"

namespace {

// Moves the deadline on by whole periods until now no longer lies past it.
void SkipMissedPeriods(double& nextFrameTime, double framePeriod, double now) {
  const double behind = now - nextFrameTime;
  if (behind > kLongStallPeriods * framePeriod) {
    // The count may exceed 32 bits after a long stall at a high rate.
    nextFrameTime += static_cast<double>(ToInt64(behind / framePeriod)) * framePeriod;
  }
  while (now > nextFrameTime) {
    const double later = nextFrameTime + framePeriod;
    // A period below the clock's resolution cannot move the deadline on;
    // the present is then the nearest point of the grid.
    nextFrameTime = later > nextFrameTime ? later : now;
  }
}

}  // namespace

double PaceFrame(double& nextFrameTime, double& lastFrameTime, double framePeriod, FrameClock clock,
                 BusyWaitRound waitRound) {
  const double start = clock();
  double now = start;
  while (now <= nextFrameTime) {
    if (now < lastFrameTime) {
      nextFrameTime = now;  // the clock stepped back
      break;
    }
    waitRound(nextFrameTime - now);
    now = clock();
  }
  lastFrameTime = now;
  nextFrameTime += framePeriod;
  if (framePeriod > 0.0) SkipMissedPeriods(nextFrameTime, framePeriod, now);
  return now - start + 1.0;
}
