// The dialect's time commands, on the millisecond clock that start-up and
// SHOWFRAME share.
#pragma once

// Milliseconds between the last two frames; 1.0 when that is not positive
// (before the first frame), so a caller can divide by it.
double FRAMETIME();
// Milliseconds since the end of start-up.
double ELAPSEDMS();
// Gives up the processor for ms milliseconds (truncated; negative is 0).
void WAITMS(double ms);
// Keeps the processor busy for ms milliseconds.
void DELAYMS(double ms);
