// The colours every picture of the game shares.
#pragma once

#include "tools/mediagen/rgba_canvas.h"

namespace mediagen {

// Top and bottom of the gradient behind each full-screen picture.
constexpr Rgba kNightTop{22, 34, 64, 255};
constexpr Rgba kNightBottom{12, 18, 38, 255};
constexpr Rgba kPanel{32, 48, 86, 255};
constexpr Rgba kPanelEdge{70, 96, 150, 255};
// Face of every letter tile, including the intro title tiles.
constexpr Rgba kTileFace{244, 232, 204, 255};
constexpr Rgba kInk{36, 30, 48, 255};
constexpr Rgba kPaper{236, 240, 250, 255};
constexpr Rgba kDimText{150, 168, 204, 255};
constexpr Rgba kHighlight{255, 196, 64, 255};
// Used for both the big and the small blue markers.
constexpr Rgba kBlueMarker{52, 132, 236, 255};
constexpr Rgba kYellowMarker{250, 208, 40, 255};
constexpr Rgba kWood{150, 98, 52, 255};
constexpr Rgba kWoodDark{92, 56, 28, 255};
// Face of the blank tile written as plainback.png.
constexpr Rgba kCoverRed{200, 48, 56, 255};
constexpr Rgba kGold{214, 168, 56, 255};
constexpr Rgba kDeleteRed{176, 60, 60, 255};
constexpr Rgba kEnterGreen{52, 140, 84, 255};

}  // namespace mediagen
