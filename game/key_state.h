// The game's keys, read through the emulated keyboard.
#pragma once

// True while the key of the code (a SCANCODESTATE code) is held.
bool KeyHeld(double code);
