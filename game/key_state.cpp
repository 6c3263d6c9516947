#include "game/key_state.h"

#include "devices/key_commands.h"

bool KeyHeld(double code) { return SCANCODESTATE(code) != 0.0; }
