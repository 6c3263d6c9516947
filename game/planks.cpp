// A failed guess slides onto its plank: the plank comes out to the board,
// the big letters leave it one by one, the small ones appear on the plank,
// and the finished plank becomes part of the board picture.
#include "game/board_drawing.h"
#include "game/game_globals.h"
#include "game/game_media.h"
#include "game/round_steps.h"
#include "gfx2d/sprite_commands.h"
#include "gfx2d/target_commands.h"
#include "lifecycle/show_frame.h"

namespace {

constexpr double kSlideFrames = 10.0;
constexpr double kSlideStart = 262.0;
constexpr double kSlideStep = 10.0;

}  // namespace

RoundFlow MoveGuessOntoPlank() {
  const double plankTop = PlankTop();
  PlayGameSound(kPlankOutSound);
  for (double k = 1.0; k <= kSlideFrames; k = k + 1.0) {
    if (FramePrologue() == RoundFlow::kNewWord) return RoundFlow::kNewWord;
    DrawBoard();
    DrawGuessLetters();
    DrawGuessMarkers();
    STAMPSPRITE(kPlankSprite, kSlideStart - kSlideStep * k, plankTop);
    SHOWFRAME();
  }
  if (FramePrologue() == RoundFlow::kNewWord) return RoundFlow::kNewWord;
  DrawBoard();
  DrawGuessLetters();
  DrawGuessMarkers();
  STAMPSPRITE(kPlankSprite, kPlankBoardLeft, plankTop);
  SHOWFRAME();
  for (double k = 0.0; k < kWordLength; k = k + 1.0) {
    if (FramePrologue() == RoundFlow::kNewWord) return RoundFlow::kNewWord;
    DrawBoard();
    STAMPSPRITE(kPlankSprite, kPlankBoardLeft, plankTop);
    PlayGameSound(kTinTickSound);
    DrawGuessLetters(k + 1.0);
    DrawGuessMarkers();
    SHOWFRAME();
  }
  for (double k = 0.0; k < kWordLength; k = k + 1.0) {
    if (FramePrologue() == RoundFlow::kNewWord) return RoundFlow::kNewWord;
    DrawBoard();
    STAMPSPRITE(kPlankSprite, kPlankBoardLeft, plankTop);
    PlayGameSound(kTinTickSound);
    DrawPlankContents(plankTop, k + 1.0);
    SHOWFRAME();
  }
  DRAWTARGET(kBoardTarget);
  DrawBoard();
  STAMPSPRITE(kPlankSprite, kPlankBoardLeft, plankTop);
  DrawPlankContents(plankTop, kWordLength);
  DRAWTARGET(-1.0);
  if (FramePrologue() == RoundFlow::kNewWord) return RoundFlow::kNewWord;
  DrawBoard();
  SHOWFRAME();
  guessesLeft = guessesLeft - 1.0;
  return RoundFlow::kGoOn;
}
