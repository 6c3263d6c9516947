// The dialect's sound-effect commands over the runtime's 256 sound slots, of
// which the commands use 0..127. A sound id is slot * 256 + mixer channel.
#pragma once

#include "runtime/basic_string.h"

// Loads a sound file (found on disk or in the appended archive) into slot
// n (127 for larger n); name receives the path that was loaded.
void SOUNDLOAD(BasicString& name, double n, double buffers);
// Plays slot n (127 for larger n) at volume 0..1; pan (-1..1) is accepted
// and not used. The sound id, or -1 when nothing plays.
double SOUNDSTART(double n, double pan, double volume);
// 1.0 while the sound of the id still plays.
double SOUNDBUSY(double id);
void SOUNDSTOPALL();
// Sets a flag that nothing on this device reads: no effect.
void SPAREFLAG(double truth);
