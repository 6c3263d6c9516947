// The dialect's fade into a picture, which presents frames while it runs.
#pragma once

#include "runtime/basic_string.h"

// What the screen shows fades into the picture over 1.5 seconds of frames;
// then the picture is the background.
void FADEINBMP(BasicString& name);
