// The full-screen pictures (intro, menu, instructions) and the menu's
// highlighted entries and volume slider.
#pragma once

#include "tools/mediagen/rgba_canvas.h"
#include "tools/mediagen/text_renderer.h"

namespace mediagen {

struct Fonts {
  TextRenderer& regular;
  TextRenderer& bold;
};

RgbaCanvas MakeIntroScreen(const Fonts& fonts);
RgbaCanvas MakeMenuScreen(const Fonts& fonts);
// The highlighted look of menu entry 1..5.
RgbaCanvas MakeMenuButton(const Fonts& fonts, int entry);
RgbaCanvas MakeInstructionsScreen(const Fonts& fonts);
RgbaCanvas MakeVolumeSlider();

}  // namespace mediagen
