/*
 * Reads keys through SCANCODESTATE, where any nonzero state counts as held. AnyGameKeyHeld checks
 * the six keys from the settings.
 */
#include "game/key_state.h"

#include "game/game_globals.h"
#include "lifecycle/key_commands.h"

bool KeyHeld(double code) { return SCANCODESTATE(code) != 0.0; }

bool AnyGameKeyHeld() {
  return KeyHeld(keyUp) || KeyHeld(keyRight) || KeyHeld(keyDown) || KeyHeld(keyLeft) || KeyHeld(keySelect) ||
         KeyHeld(keyMenu);
}
