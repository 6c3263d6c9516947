// The guess shown with its score for sixteen frames.
#include "game/board_drawing.h"
#include "game/game_globals.h"
#include "game/game_media.h"
#include "game/marker_rule.h"
#include "game/round_steps.h"
#include "lifecycle/show_frame.h"

namespace {

constexpr int kEvaluationFrames = 16;

}  // namespace

RoundFlow ShowEvaluation() {
  for (int frame = 0; frame < kEvaluationFrames; ++frame) {
    // A new word chosen in the menu cuts the sixteen frames short and is passed up to the round
    // loop.
    if (FramePrologue(HoldRelease::kOnMenuKeyUp) == RoundFlow::kNewWord) return RoundFlow::kNewWord;
    // The guess is scored again on every frame, so the markers drawn always match the current
    // letters.
    ScoreGuess();
    // The sound plays only on the first frame: the bell if any marker was earned, otherwise the
    // miss sound.
    if (frame == 0) PlayGameSound(blueCount > 0.0 || yellowCount > 0.0 ? kBellSound : kMissSound);
    DrawBoard();
    DrawGuessLetters();
    DrawGuessMarkers();
    SHOWFRAME();
  }
  return RoundFlow::kGoOn;
}
