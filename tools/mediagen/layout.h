// Where the game draws each picture on its 320 x 240 screen, and the sizes
// the pictures take so that they fit those places.
#pragma once

namespace mediagen {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

// Letter tiles: the hidden word at (26j + 25, 56), the guess at (26i + 25, 112).
constexpr int kTileSize = 24;
constexpr int kTileStep = 26;
constexpr int kTileLeft = 25;
constexpr int kWordRowTop = 56;
constexpr int kGuessRowTop = 112;

// Markers of the current guess at (15i + 66, 151).
constexpr int kMarkerSize = 14;
constexpr int kMarkerStep = 15;
constexpr int kMarkerLeft = 66;
constexpr int kMarkerTop = 151;

// Backdrop of the winning word at (24, 55), one pixel around the four tiles.
constexpr int kWinBackdropWidth = 3 * kTileStep + kTileSize + 2;
constexpr int kWinBackdropHeight = kTileSize + 2;

// Planks: parked at (257, 32p + 1), a finished guess at (157, Y). The plank
// reaches the right edge of the screen from x 157; its small letters sit at
// (22i + 222, Y + 8) and its small markers at (11i + 171, Y + 13).
constexpr int kPlankBoardLeft = 157;
constexpr int kPlankStep = 32;
constexpr int kPlankTop = 1;
constexpr int kPlankCount = 6;
constexpr int kPlankWidth = kScreenWidth - kPlankBoardLeft;
constexpr int kPlankHeight = 30;
constexpr int kSmallLetterSize = 18;
constexpr int kSmallMarkerSize = 9;
constexpr int kSmallMarkerStep = 11;
constexpr int kSmallMarkerOffsetX = 171 - kPlankBoardLeft;
constexpr int kSmallMarkerOffsetY = 13;

// The on-screen alphabet: cells of 22 x 22 at (22 x column + 1,
// 22 x row + 193), columns 0..12; the delete (row 0) and enter (row 1)
// buttons at x 289, as wide as the rest of the screen allows.
constexpr int kKeyCellSize = 22;
constexpr int kKeyboardLeft = 1;
constexpr int kKeyboardTop = 193;
constexpr int kLetterColumns = 13;
constexpr int kButtonLeft = 289;
constexpr int kButtonWidth = 30;

// The menu: entries e = 1..5 at (23, Ye); the volume slider at
// (6 x volume + 98, 165) for volumes 0..20.
constexpr int kMenuEntryLeft = 23;
constexpr int kMenuEntryWidth = kScreenWidth - 2 * kMenuEntryLeft;
constexpr int kMenuEntryHeight = 24;
constexpr int kMenuEntryTops[5] = {25, 50, 76, 113, 139};
constexpr int kSliderLeft = 98;
constexpr int kSliderStep = 6;
constexpr int kSliderTop = 165;
constexpr int kSliderWidth = 8;
constexpr int kSliderHeight = 16;
constexpr int kVolumeSteps = 20;

}  // namespace mediagen
