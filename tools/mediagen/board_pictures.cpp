/*
 * Paints the game's pictures onto fresh RGBA canvases: letter tiles, round markers, the grained
 * plank, hollow cursor frames, the winning-word backdrop and the full-screen background. Each Make
 * function builds its canvas from filled shapes painted in order, so each later fill covers the
 * earlier ones. The background is a night gradient, then the shelf, the board panel and the
 * alphabet on top. Positions and sizes come from the shared layout constants. The functions that
 * take a TextRenderer use it to draw centred labels.
 */
#include "tools/mediagen/board_pictures.h"

#include <cctype>
#include <cmath>
#include <string>

#include "tools/mediagen/layout.h"
#include "tools/mediagen/palette.h"

namespace mediagen {

namespace {

// A rounded key of the on-screen alphabet with its label, inset 2 pixels
// into its cell so that the cursor frame fits around it.
void DrawKey(RgbaCanvas& canvas, TextRenderer& font, int x, int y, int width, const std::string& label,
             int labelSize, Rgba face) {
  // The 2-pixel inset on each side means a cell of width w gets a key w - 4 wide.
  constexpr int kInset = 2;
  const double keyWidth = width - 2 * kInset;
  const double keyHeight = kKeyCellSize - 2 * kInset;
  // The darkened shape is painted first at full height, and the face one row shorter covers it,
  // leaving a one-pixel dark lip along the bottom.
  canvas.FillShape(RoundedRect(x + kInset, y + kInset, keyWidth, keyHeight, 3.5), Shade(face, 0.6));
  canvas.FillShape(RoundedRect(x + kInset, y + kInset, keyWidth, keyHeight - 1, 3.5), face);
  // The label is centred on the whole cell, not the inset key, half a pixel above the middle.
  font.DrawCentred(canvas, label, x + width / 2.0, y + kKeyCellSize / 2.0 - 0.5, labelSize, kPaper);
}

void DrawSlot(RgbaCanvas& canvas, int x, int y, int size) {
  canvas.FillShape(RoundedRect(x, y, size, size, 3.5), Shade(kPanel, 0.65));
}

void DrawBoardPanel(RgbaCanvas& canvas, TextRenderer& font) {
  constexpr int kLeft = 14;
  constexpr int kTop = 40;
  constexpr int kWidth = 124;
  constexpr int kHeight = 136;
  canvas.FillShape(RoundedRect(kLeft, kTop, kWidth, kHeight, 6), kPanelEdge);
  canvas.FillShape(RoundedRect(kLeft + 1, kTop + 1, kWidth - 2, kHeight - 2, 5), kPanel);
  // This is the middle of the four-tile row, from the left of the first tile to the right edge of
  // the fourth (3 steps plus one tile).
  const double centreX = kTileLeft + (3 * kTileStep + kTileSize) / 2.0;
  font.DrawCentred(canvas, "TILVARO", centreX, 20, 18, kHighlight);
  font.DrawCentred(canvas, "WORD", centreX, kWordRowTop - 7, 8, kDimText);
  font.DrawCentred(canvas, "GUESS", centreX, kGuessRowTop - 7, 8, kDimText);
  for (int i = 0; i < 4; ++i) {
    DrawSlot(canvas, kTileLeft + kTileStep * i, kWordRowTop, kTileSize);
    DrawSlot(canvas, kTileLeft + kTileStep * i, kGuessRowTop, kTileSize);
    // Each empty marker spot is a circle of radius half - 1, so it sits one pixel inside a
    // marker's size.
    const double half = kMarkerSize / 2.0;
    canvas.FillShape(Circle(kMarkerLeft + kMarkerStep * i + half, kMarkerTop + half, half - 1),
                     Shade(kPanel, 0.65));
  }
}

// The shelf on the right where the planks are parked and where finished
// guesses stay.
void DrawShelf(RgbaCanvas& canvas) {
  constexpr int kLeft = 146;
  // The shelf ends on the last row before where a plank numbered kPlankCount would start.
  const int bottom = kPlankTop + kPlankCount * kPlankStep - 1;
  canvas.FillVerticalGradient(kLeft, 0, kScreenWidth - kLeft, bottom, Shade(kNightTop, 0.8),
                              Shade(kNightBottom, 0.9));
  canvas.Fill(kLeft, 0, 1, bottom, kPanelEdge);
  for (int p = 0; p < kPlankCount; ++p) {
    // The thin dark line lies on the row just below each plank's height.
    canvas.Fill(kLeft + 1, kPlankTop + kPlankStep * p + kPlankHeight, kScreenWidth - kLeft - 1, 1,
                Shade(kPanelEdge, 0.5));
  }
}

void DrawAlphabet(RgbaCanvas& canvas, TextRenderer& font) {
  // The alphabet band starts 2 rows above the keys, and its edge line is drawn on that row.
  const int top = kKeyboardTop - 2;
  canvas.FillVerticalGradient(0, top, kScreenWidth, kScreenHeight - top, Shade(kPanel, 0.8), kNightBottom);
  canvas.Fill(0, top, kScreenWidth, 1, kPanelEdge);
  for (int row = 0; row < 2; ++row) {
    const int y = kKeyboardTop + kKeyCellSize * row;
    for (int column = 0; column < kLetterColumns; ++column) {
      // Letters run row by row from 'A', kLetterColumns per row.
      const std::string label(1, static_cast<char>('A' + kLetterColumns * row + column));
      DrawKey(canvas, font, kKeyboardLeft + kKeyCellSize * column, y, kKeyCellSize, label, 12, kPanelEdge);
    }
  }
  // The DEL and OK keys share the button column, one in each key row.
  DrawKey(canvas, font, kButtonLeft, kKeyboardTop, kButtonWidth, "DEL", 9, kDeleteRed);
  DrawKey(canvas, font, kButtonLeft, kKeyboardTop + kKeyCellSize, kButtonWidth, "OK", 10, kEnterGreen);
}

}  // namespace

RgbaCanvas MakeTile(TextRenderer& font, char letter, int size, Rgba face) {
  RgbaCanvas tile(size, size);
  const double radius = size / 6.0;
  tile.FillShape(RoundedRect(0, 0, size, size, radius), Shade(face, 0.7));
  // The face is inset 1 pixel at the top and sides but 2 at the bottom, so the darker rim is
  // thicker below.
  tile.FillShape(RoundedRect(1, 1, size - 2, size - 3, radius - 1), face);
  // The top-third highlight is the face mixed 35% towards paper.
  tile.FillShape(RoundedRect(2, 2, size - 4, size / 3.0, radius - 1), Mix(face, kPaper, 0.35));
  // A zero letter gives a blank tile. The cast to unsigned char keeps std::toupper defined for
  // negative char values.
  if (letter != 0) {
    const std::string label(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    // The label size is two thirds of the tile, rounded down by integer division.
    font.DrawCentred(tile, label, size / 2.0, (size - 1) / 2.0, size * 2 / 3, kInk);
  }
  return tile;
}

RgbaCanvas MakeMarker(int size, Rgba colour) {
  RgbaCanvas marker(size, size);
  const double half = size / 2.0;
  // The darker full circle under a circle one pixel smaller leaves a one-pixel ring, and the last,
  // lighter circle is shifted up and left.
  marker.FillShape(Circle(half, half, half), Shade(colour, 0.55));
  marker.FillShape(Circle(half, half, half - 1), colour);
  marker.FillShape(Circle(half - size / 7.0, half - size / 7.0, size / 5.0), Mix(colour, kPaper, 0.6));
  return marker;
}

RgbaCanvas MakePlank() {
  RgbaCanvas plank(kPlankWidth, kPlankHeight);
  plank.FillShape(RoundedRect(0, 0, kPlankWidth, kPlankHeight, 4), kWoodDark);
  // Wood grain: bands along the plank that wander a little.
  const ShapeTest face = RoundedRect(1, 1, kPlankWidth - 2, kPlankHeight - 3, 3);
  for (int y = 0; y < kPlankHeight; ++y) {
    for (int x = 0; x < kPlankWidth; ++x) {
      // Each pixel is tested at its centre, so pixels outside the inner face keep the dark edge
      // colour.
      if (!face(x + 0.5, y + 0.5)) continue;
      // The two sines give a brightness factor of about 1 ± 0.11: slow bands across y that bend
      // with x, plus a fine ripple.
      const double wave = std::sin(y * 0.55 + 2.5 * std::sin(x * 0.045)) * 0.09 + std::sin(x * 0.9 + y) * 0.02;
      plank.Blend(x, y, Shade(kWood, 1.0 + wave));
    }
  }
  for (int i = 0; i < 4; ++i) {
    // These darker spots are the recesses where the small markers sit, kSmallMarkerStep apart.
    const int x = kSmallMarkerOffsetX + kSmallMarkerStep * i;
    plank.FillShape(Circle(x + kSmallMarkerSize / 2.0, kSmallMarkerOffsetY + kSmallMarkerSize / 2.0,
                           kSmallMarkerSize / 2.0 - 0.5),
                    Shade(kWood, 0.7));
  }
  // The two nails near the top and bottom of the left end each get a light dot shifted up and
  // left.
  for (const double nailY : {7.5, kPlankHeight - 9.5}) {
    plank.FillShape(Circle(6.5, nailY, 2.2), Rgba{120, 120, 128, 255});
    plank.FillShape(Circle(6.0, nailY - 0.5, 1.0), Rgba{210, 210, 220, 255});
  }
  return plank;
}

RgbaCanvas MakeCursor(int width, int height) {
  RgbaCanvas cursor(width, height);
  const ShapeTest outer = RoundedRect(0, 0, width, height, 4);
  const ShapeTest inner = RoundedRect(2, 2, width - 4, height - 4, 2.5);
  // Only pixels inside the outer shape and outside the inner one are filled, so the centre stays
  // transparent.
  cursor.FillShape([&](double x, double y) { return outer(x, y) && !inner(x, y); }, kHighlight);
  return cursor;
}

RgbaCanvas MakeWinBackdrop() {
  RgbaCanvas backdrop(kWinBackdropWidth, kWinBackdropHeight);
  backdrop.FillShape(RoundedRect(0, 0, kWinBackdropWidth, kWinBackdropHeight, 5), kGold);
  for (int j = 0; j < 4; ++j) {
    // The dark slots are kTileStep apart and start one pixel in from the backdrop's corner.
    backdrop.FillShape(RoundedRect(1 + kTileStep * j, 1, kTileSize, kTileSize, 4), Shade(kGold, 0.55));
  }
  return backdrop;
}

RgbaCanvas MakeBackground(TextRenderer& boldFont) {
  RgbaCanvas background(kScreenWidth, kScreenHeight);
  background.FillVerticalGradient(0, 0, kScreenWidth, kScreenHeight, kNightTop, kNightBottom);
  DrawShelf(background);
  DrawBoardPanel(background, boldFont);
  DrawAlphabet(background, boldFont);
  return background;
}

}  // namespace mediagen
