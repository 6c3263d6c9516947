#include "game/key_state.h"

#include "devices/key_commands.h"
#include "game/game_globals.h"

bool KeyHeld(double code) { return SCANCODESTATE(code) != 0.0; }

bool AnyGameKeyHeld() {
  return KeyHeld(keyUp) || KeyHeld(keyRight) || KeyHeld(keyDown) || KeyHeld(keyLeft) || KeyHeld(keySelect) ||
         KeyHeld(keyMenu);
}
