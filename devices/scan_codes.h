// The PC keyboard emulated on the pad: which scan codes (set 1, the cursor
// and paging keys from 200 up) count as pressed for a joystick record, and
// the character each pressed code types.
#pragma once

#include <cstdint>

#include "devices/joystick_state.h"

constexpr uint32_t kScanCodeCount = 256;

// Codes beyond 255 are taken modulo 256.
bool ScanCodePressed(const JoystickState& state, uint32_t code);
// The character typed by a code, 0 for keys that type none (Shift,
// Control, ...) and for other control characters; Backspace gives 8 and
// Enter 10.
int KeyCharacterOfCode(uint32_t code);
