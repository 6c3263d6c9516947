// The window's keyboard as the handheld's pad: the arrow keys push the
// stick, Enter is START, Tab SELECT, the letters A B X Y their buttons, Q
// and W the shoulder buttons L and R, + (or =) and - the volume buttons,
// and Escape holds both volume buttons at once.
#pragma once

#include <cstdint>

// The button word (platform/gpio_bits.h) for the keys that held() reports
// as held; held takes an SDLKey code.
uint32_t KeyboardButtonWord(bool (*held)(int key));
