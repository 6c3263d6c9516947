// The runtime's input wait, shared by WAITFORKEY and WAITPOINTER, and the
// checks that it and SHOWFRAME make.
#pragma once

class Gp2xPad;

// Returns as soon as a key of the scan-code table is held, the pointer
// moves or changes its buttons, or the joystick shows any button or
// deflection; else after 15 rounds of a few microseconds each. Each round
// counts one tick of the stand-in. The quit combination (while the quit
// flag is set) and a closed screen end the program; the quit combination
// records no error code.
void WaitForAnyInput();
// Ends the program through the exit path when the screen has been closed.
void LeaveWhenScreenClosed();
// Whether the quit flag is set and the pad's last button read holds both
// volume buttons; the caller then ends the program.
bool QuitCombinationRequested(const Gp2xPad& pad);
// Keeps the pad's pointer on the screen.
void ClampPointerToScreen(Gp2xPad& pad);
