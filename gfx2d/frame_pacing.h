// Frame pacing on a fixed grid of frame periods: busy-wait until the
// deadline has passed, then move the deadline to the next grid point
// after the present, so a late frame skips whole periods instead of
// making the next frames run early.
#pragma once

using FrameClock = double (*)();
// Called once per round of the wait with the milliseconds still to go.
using BusyWaitRound = void (*)(double remainingMs);

// A deadline this many periods in the past counts as a long stall: the
// periods it missed are counted in one step instead of one at a time.
constexpr double kLongStallPeriods = 1000.0;

// Waits on the clock (milliseconds) until it reads past nextFrameTime and
// advances nextFrameTime by whole periods to the first grid point after
// the present; returns the milliseconds waited + 1. lastFrameTime is the
// reading that ended the previous frame and becomes this frame's. A
// reading earlier than it means the clock stepped back: the frame is not
// held, and the grid starts again from the present.
double PaceFrame(double& nextFrameTime, double& lastFrameTime, double framePeriod, FrameClock clock,
                 BusyWaitRound waitRound);
