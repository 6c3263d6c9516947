#include "devices/scan_codes.h"

#include <algorithm>
#include <iterator>

#include "devices/button_decoding.h"

namespace {

enum class Input { kButton, kBothVolumeButtons, kAxisBelowZero, kAxisAboveZero };

struct ScanCodeSource {
  uint32_t code;
  Input input;
  int index;  // button byte or axis
};

constexpr ScanCodeSource kScanCodes[] = {
    {1, Input::kBothVolumeButtons, 0},   // Escape
    {15, Input::kButton, kButtonSelect},  // Tab
    {17, Input::kButton, kButtonY},       // W
    {58, Input::kButton, kButtonY},       // Caps Lock
    {28, Input::kButton, kButtonStart},   // Enter
    {29, Input::kButton, kButtonX},       // left Control
    {31, Input::kButton, kButtonX},       // S
    {30, Input::kButton, kButtonA},       // A
    {44, Input::kButton, kButtonA},       // Z
    {32, Input::kButton, kButtonB},       // D
    {45, Input::kButton, kButtonB},       // X
    {42, Input::kButton, kButtonL},       // left Shift
    {54, Input::kButton, kButtonR},       // right Shift
    {57, Input::kButton, kButtonClick},   // Space
    {200, Input::kAxisBelowZero, 1},      // cursor up
    {201, Input::kButton, kButtonVolumeUp},    // Page Up
    {203, Input::kAxisBelowZero, 0},      // cursor left
    {205, Input::kAxisAboveZero, 0},      // cursor right
    {208, Input::kAxisAboveZero, 1},      // cursor down
    {209, Input::kButton, kButtonVolumeDown},  // Page Down
};

bool IsHeld(const JoystickState& state, const ScanCodeSource& source) {
  switch (source.input) {
    case Input::kButton:
      return state.buttons[source.index] != 0;
    case Input::kBothVolumeButtons:
      return QuitCombinationHeld(state);
    case Input::kAxisBelowZero:
      return state.axes[source.index] < 0;
    case Input::kAxisAboveZero:
      return state.axes[source.index] > 0;
  }
  return false;
}

// Keys that type nothing although their code is not a control character.
constexpr uint32_t kSilentCodes[] = {29, 42, 54, 56, 58, 69, 221};

}  // namespace

bool ScanCodePressed(const JoystickState& state, uint32_t code) {
  code %= kScanCodeCount;
  return std::any_of(std::begin(kScanCodes), std::end(kScanCodes),
                     [&](const ScanCodeSource& source) { return source.code == code && IsHeld(state, source); });
}

int KeyCharacterOfCode(uint32_t code) {
  if (code == 14) return 8;                // Backspace
  if (code == 28 || code == 156) return 10;  // Enter, keypad Enter
  if (std::find(std::begin(kSilentCodes), std::end(kSilentCodes), code) != std::end(kSilentCodes)) return 0;
  if (code < 32 && code != 8 && code != 10) return 0;
  return static_cast<int>(code);
}
