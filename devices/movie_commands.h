// Movie playback is not available on this device: each command only says so.
#pragma once

#include "runtime/basic_string.h"

void PLAYMOVIE(const BasicString& name);
void LOOPMOVIE(const BasicString& name);
double MOVIESTOP();
