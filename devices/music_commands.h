// The dialect's music commands: one music file at a time, looping, found on
// disk or in the appended archive (through the music source, so that an
// unpacked file stays while it plays).
#pragma once

#include "runtime/basic_string.h"

// Starts the music file, looping, at full music volume; the previous music
// stops first.
void PLAYMUSIC(const BasicString& name);
// Sets the music volume from v in 0..1 (clamped).
void MUSICLEVEL(double v);
void MUSICSTOP();
