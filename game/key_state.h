// The game's keys, read through the emulated keyboard.
#pragma once

// True while the key of the code (a SCANCODESTATE code) is held.
bool KeyHeld(double code);
// True while any of the six keys of the settings is held.
bool AnyGameKeyHeld();
