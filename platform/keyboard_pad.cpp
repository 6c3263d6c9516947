/*
 * Builds a button word in the device's bit layout from the keyboard, asking the caller's held
 * function about each key of a fixed table.
 */
#include "platform/keyboard_pad.h"

#include <SDL_keysym.h>

#include "platform/gpio_bits.h"

namespace {

struct KeyButtons {
  SDLKey key;
  uint32_t buttons;
};

// Several keys may name one button, and one key may set several buttons: Escape sets both volume
// bits.
constexpr KeyButtons kKeyButtons[] = {
    {SDLK_UP, GpioMask(kGpioUp)},
    {SDLK_DOWN, GpioMask(kGpioDown)},
    {SDLK_LEFT, GpioMask(kGpioLeft)},
    {SDLK_RIGHT, GpioMask(kGpioRight)},
    {SDLK_RETURN, GpioMask(kGpioStart)},
    {SDLK_KP_ENTER, GpioMask(kGpioStart)},
    {SDLK_TAB, GpioMask(kGpioSelect)},
    {SDLK_a, GpioMask(kGpioA)},
    {SDLK_b, GpioMask(kGpioB)},
    {SDLK_x, GpioMask(kGpioX)},
    {SDLK_y, GpioMask(kGpioY)},
    {SDLK_q, GpioMask(kGpioL)},
    {SDLK_w, GpioMask(kGpioR)},
    // "+" is a key of its own on some layouts, shifted "=" on others.
    {SDLK_PLUS, GpioMask(kGpioVolumeUp)},
    {SDLK_EQUALS, GpioMask(kGpioVolumeUp)},
    {SDLK_KP_PLUS, GpioMask(kGpioVolumeUp)},
    {SDLK_MINUS, GpioMask(kGpioVolumeDown)},
    {SDLK_KP_MINUS, GpioMask(kGpioVolumeDown)},
    {SDLK_ESCAPE, kGpioQuitCombination},
};

}  // namespace

uint32_t KeyboardButtonWord(bool (*held)(int key)) {
  uint32_t word = 0;
  for (const KeyButtons& entry : kKeyButtons) {
    // Bits are ORed, so holding "+" and "-" together gives the same word as Escape.
    if (held(entry.key)) word |= entry.buttons;
  }
  return word;
}
