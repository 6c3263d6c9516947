// The millisecond clock that start-up, frame pacing and the time commands
// share: milliseconds since the Unix epoch, computed in 64 bits.
#pragma once

double FrameClockNow();
