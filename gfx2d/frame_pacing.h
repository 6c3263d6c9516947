// Frame pacing on a fixed grid of frame periods: busy-wait until the
// deadline has passed, then move the deadline to the next grid point
// after the present, so a late frame skips whole periods instead of
// making the next frames run early.
#pragma once

using FrameClock = double (*)();
// Called once per round of the wait with the milliseconds still to go.
using BusyWaitRound = void (*)(double remainingMs);

// A deadline further off than this many periods means the clock jumped
// forward; the grid then starts again from the present.
constexpr double kMaxSkippedPeriods = 1000.0;

// Waits on the clock (milliseconds) until it reads past nextFrameTime and
// advances nextFrameTime; returns the milliseconds waited + 1. A clock
// that steps back never holds the frame: a deadline more than one period
// ahead of it is moved to the present.
double PaceFrame(double& nextFrameTime, double framePeriod, FrameClock clock, BusyWaitRound waitRound);
