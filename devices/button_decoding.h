// Turns the button word of "/dev/GPIO" into the joystick record.
#pragma once

#include <cstdint>

#include "devices/joystick_state.h"

// Fills axes 0, 1, 3 and 5 and buttons 0 to 10 of state; the other fields
// keep what they hold.
void DecodeButtonWord(uint32_t word, JoystickState& state);
// Whether the record holds both volume buttons: the combination that ends
// a program, and the Escape key of the emulated keyboard.
bool QuitCombinationHeld(const JoystickState& state);

// The button byte that each pad button fills.
enum JoystickButton {
  kButtonA = 0,
  kButtonB = 1,
  kButtonX = 2,
  kButtonY = 3,
  kButtonClick = 4,
  kButtonStart = 5,
  kButtonSelect = 6,
  kButtonVolumeDown = 7,
  kButtonVolumeUp = 8,
  kButtonL = 9,
  kButtonR = 10,
};
