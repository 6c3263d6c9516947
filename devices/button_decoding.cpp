/*
 * Turns one GPIO word into axes and button bytes. Each direction axis is the difference of two
 * three-bit groups, and a diagonal bit counts toward both axes it touches. kButtons maps each pad
 * button's bit to its byte.
 */
#include "devices/button_decoding.h"

#include "platform/gpio_bits.h"

namespace {

int Held(uint32_t word, GpioBit bit) { return (word >> bit) & 1u; }

int AnyHeld(uint32_t word, GpioBit a, GpioBit b, GpioBit c) {
  return Held(word, a) | Held(word, b) | Held(word, c);
}

struct ButtonSource {
  JoystickButton button;
  GpioBit bit;
};

constexpr ButtonSource kButtons[] = {
    {kButtonA, kGpioA},           {kButtonB, kGpioB},
    {kButtonX, kGpioX},           {kButtonY, kGpioY},
    {kButtonClick, kGpioClick},   {kButtonStart, kGpioStart},
    {kButtonSelect, kGpioSelect}, {kButtonVolumeDown, kGpioVolumeDown},
    {kButtonVolumeUp, kGpioVolumeUp}, {kButtonL, kGpioL},
    {kButtonR, kGpioR},
};

}  // namespace

void DecodeButtonWord(uint32_t word, JoystickState& state) {
  // Right minus left gives +1 or -1, and 0 when neither side or both sides are held.
  int x = AnyHeld(word, kGpioDownRight, kGpioRight, kGpioUpRight) -
          AnyHeld(word, kGpioUpLeft, kGpioLeft, kGpioDownLeft);
  int y = AnyHeld(word, kGpioDownLeft, kGpioDown, kGpioDownRight) -
          AnyHeld(word, kGpioUp, kGpioUpRight, kGpioUpLeft);
  // The stick sets a diagonal's bit beside a straight direction's: a
  // straight direction without its crossing partner stays straight.
  if (x != 0 && y != 0) {
    const bool vertical = Held(word, kGpioUp) || Held(word, kGpioDown);
    const bool horizontal = Held(word, kGpioLeft) || Held(word, kGpioRight);
    // For example, with Up and UpRight held, x = 1 and y = -1. Only the vertical straight bit is
    // set, so x drops to 0 and the stick reads straight up.
    if (vertical && !horizontal) x = 0;
    if (horizontal && !vertical) y = 0;
  }
  state.axes[0] = x * kAxisFull;
  state.axes[1] = y * kAxisFull;
  // L and R also form axis 3, and the volume buttons form axis 5, besides filling their button
  // bytes.
  state.axes[3] = (Held(word, kGpioR) - Held(word, kGpioL)) * kAxisFull;
  state.axes[5] = (Held(word, kGpioVolumeDown) - Held(word, kGpioVolumeUp)) * kAxisFull;
  for (const ButtonSource& source : kButtons) state.buttons[source.button] = static_cast<uint8_t>(Held(word, source.bit));
}

bool QuitCombinationHeld(const JoystickState& state) {
  return state.buttons[kButtonVolumeDown] != 0 && state.buttons[kButtonVolumeUp] != 0;
}
