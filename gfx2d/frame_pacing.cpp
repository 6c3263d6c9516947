#include "gfx2d/frame_pacing.h"

double PaceFrame(double& nextFrameTime, double framePeriod, FrameClock clock, BusyWaitRound waitRound) {
  const double start = clock();
  double now = start;
  while (now <= nextFrameTime) {
    if (nextFrameTime - now > framePeriod) {
      nextFrameTime = now;  // the clock stepped back
      break;
    }
    waitRound(nextFrameTime - now);
    now = clock();
  }
  nextFrameTime += framePeriod;
  if (framePeriod > 0.0) {
    if (now - nextFrameTime > kMaxSkippedPeriods * framePeriod) nextFrameTime = now;
    while (now > nextFrameTime) nextFrameTime += framePeriod;
  }
  return now - start + 1.0;
}
