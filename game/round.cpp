/*
 * Plays one round. It stores the hidden word, draws the background and the parked planks into the
 * board picture and fades in the empty tiles. It then repeats typing, scoring and planking guesses
 * until four letters are in place or the last guess fails. Every stage returns kNewWord at once,
 * so PlayRound can return early.
 */
#include "game/round.h"

#include "game/board_drawing.h"
#include "game/game_globals.h"
#include "game/game_media.h"
#include "game/round_steps.h"
#include "game/word_pick.h"
#include "gfx2d/draw_state_commands.h"
#include "gfx2d/sprite_commands.h"
#include "gfx2d/target_commands.h"
#include "lifecycle/show_frame.h"

namespace {

constexpr double kGuesses = 7.0;
constexpr double kPlanks = 6.0;
constexpr double kParkedPlankLeft = 257.0;
constexpr double kFadeFrames = 20.0;
constexpr double kWinningBlueCount = 4.0;

void DrawEmptyTiles() {
  for (double j = 0.0; j < kWordLength; j = j + 1.0) STAMPSPRITE(kTileBackSprite, TileLeft(j), kWordRowTop);
}

// The background and the six parked planks into the board picture.
void ComposeEmptyBoard() {
  DRAWTARGET(kBoardTarget);
  STAMPSPRITE(kBackgroundSprite, 0.0, 0.0);
  // Plank p is parked with its top at 32p + 1, so the tops are 1, 33, and so on up to 161 for the
  // sixth plank.
  for (double p = 0.0; p < kPlanks; p = p + 1.0) STAMPSPRITE(kPlankSprite, kParkedPlankLeft, 32.0 * p + 1.0);
  DRAWTARGET(-1.0);
}

// The empty tiles of the hidden word fade in, then join the board picture.
RoundFlow FadeInTiles() {
  // i runs from 1 to 19, so the fade lasts 19 frames before the tiles are stamped at level 0.
  for (double i = 1.0; i < kFadeFrames; i = i + 1.0) {
    if (FramePrologue() == RoundFlow::kNewWord) return RoundFlow::kNewWord;
    DrawBoard();
    ALPHALEVEL(-i / kFadeFrames);
    DrawEmptyTiles();
    SHOWFRAME();
  }
  if (FramePrologue() == RoundFlow::kNewWord) return RoundFlow::kNewWord;
  // From here on the tiles are part of the board picture itself.
  DRAWTARGET(kBoardTarget);
  ALPHALEVEL(0.0);
  DrawEmptyTiles();
  DRAWTARGET(-1.0);
  DrawBoard();
  SHOWFRAME();
  if (FramePrologue() == RoundFlow::kNewWord) return RoundFlow::kNewWord;
  DrawBoard();
  SHOWFRAME();
  return RoundFlow::kGoOn;
}

}  // namespace

void PlayRound() {
  newWordFlag = 0.0;
  quitFlag = 0.0;
  TakeHiddenWord(PickWordPosition());
  ComposeEmptyBoard();
  guessesLeft = kGuesses;
  cursorColumn = 0.0;
  cursorRow = 0.0;
  winPhase = 0.0;
  PlayGameSound(kBellSound);
  DrawBoard();
  SHOWFRAME();
  if (FadeInTiles() == RoundFlow::kNewWord) return;
  for (;;) {
    if (TypeGuess() == RoundFlow::kNewWord) return;
    if (ShowEvaluation() == RoundFlow::kNewWord) return;
    // guessesLeft starts at 7 and each failed guess's plank takes one, so the seventh guess is
    // scored with 1 left. With fewer than 4 blue it loses; with 4 blue it still wins below.
    if (guessesLeft == 1.0 && blueCount < kWinningBlueCount) {
      ShowLostBoard();
      return;
    }
    if (blueCount == kWinningBlueCount) {
      ShowWonBoard();
      return;
    }
    if (MoveGuessOntoPlank() == RoundFlow::kNewWord) return;
  }
}
