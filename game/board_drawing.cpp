/*
 * Stamps the board picture and the guess's letters, markers and cursor at fixed pixel positions
 * taken from the round's globals. Letters and markers are indexed 0..3, and zero entries are
 * skipped, except for the small letters. TileLeft and PlankTop give coordinates that the other
 * frames share.
 */
#include "game/board_drawing.h"

#include "game/game_globals.h"
#include "game/game_media.h"
#include "gfx2d/sprite_commands.h"

namespace {

constexpr double kGuessRowTop = 112.0;

double GuessLetter(int i) { return *guessLetters.ElementAt(i); }
double Marker(int i) { return *markers.ElementAt(i); }

}  // namespace

// Tiles sit 26 px apart from x 25: j = 3 gives 103.
double TileLeft(double j) { return 26.0 * j + 25.0; }

// With 7 guesses left the plank top is 161, and each guess used lifts it 32 px.
double PlankTop() { return (guessesLeft - 2.0) * 32.0 + 1.0; }

void DrawBoard() { STAMPSPRITE(kBoardSprite, 0.0, 0.0); }

void DrawGuessLetters(double first) {
  for (int i = 0; i < kWordLength; ++i) {
    if (i >= first && GuessLetter(i) > 0.0) STAMPSPRITE(BigLetterSprite(GuessLetter(i)), TileLeft(i), kGuessRowTop);
  }
}

void DrawGuessMarkers() {
  for (int i = 0; i < kWordLength; ++i) {
    // Big markers sit 15 px apart from x 66; small ones sit 11 px apart from x 171.
    if (Marker(i) > 0.0) STAMPSPRITE(BigMarkerSprite(Marker(i)), 15.0 * i + 66.0, 151.0);
  }
}

void DrawPlankContents(double y, double letterCount) {
  for (int i = 0; i < kWordLength; ++i) {
    if (i < letterCount) STAMPSPRITE(SmallLetterSprite(GuessLetter(i)), 22.0 * i + 222.0, y + 8.0);
  }
  for (int i = 0; i < kWordLength; ++i) {
    if (Marker(i) > 0.0) STAMPSPRITE(SmallMarkerSprite(Marker(i)), 11.0 * i + 171.0, y + 13.0);
  }
}

void DrawCursor() {
  // Columns 0..12 are letters 22 px apart; column 13 draws the wide bar at x 289 instead.
  if (cursorColumn < kButtonColumn) {
    STAMPSPRITE(kTypeSquareSprite, 22.0 * cursorColumn + 1.0, 22.0 * cursorRow + 193.0);
  } else {
    STAMPSPRITE(kTypeRectSprite, 289.0, 22.0 * cursorRow + 193.0);
  }
}
