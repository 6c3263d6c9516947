// The dialect's keyboard, emulated on the pad: key states by PC scan code,
// typed characters, the wait for a key, and the switch of the quit
// combination (both volume buttons).
#pragma once

#include "runtime/basic_string.h"

// 1.0 while the pad input behind the scan code (taken modulo 256; negative
// is 0) is held: Escape both volume buttons, Tab SELECT, W and Caps Lock Y,
// Enter START, left Control and S X, A and Z A, D and X B, the Shift keys
// L and R, Space the stick click, the cursor keys the stick, Page Up and
// Page Down the volume buttons.
double SCANCODESTATE(double code);
// The character typed on the pad as a one-character string; empty when
// none (a held button types once).
BasicString LASTCHAR_S();
// Waits until a button that types a character is pressed (START, A, B,
// the stick and its click, the volume buttons).
void WAITFORKEY();
// While on (the default), holding both volume buttons ends the program at
// the next frame or input wait.
void QUITONVOLUME(double on);
