// The pictures of the playing board: the background with the on-screen
// alphabet, the letter tiles, the markers, the planks and the cursors.
#pragma once

#include "tools/mediagen/rgba_canvas.h"
#include "tools/mediagen/text_renderer.h"

namespace mediagen {

// A square letter tile of the given size; letter 0 draws an empty tile.
RgbaCanvas MakeTile(TextRenderer& font, char letter, int size, Rgba face);
RgbaCanvas MakeMarker(int size, Rgba colour);
RgbaCanvas MakePlank();
// A frame that outlines a cell of the alphabet, transparent inside.
RgbaCanvas MakeCursor(int width, int height);
RgbaCanvas MakeWinBackdrop();
RgbaCanvas MakeBackground(TextRenderer& boldFont);

}  // namespace mediagen
