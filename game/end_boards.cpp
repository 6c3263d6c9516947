// The boards that end a round: the won board pulses the hidden word's
// letters, the lost board shows the word under half-transparent covers.
// Both hold until the menu starts a new word (or quits).
#include "game/board_drawing.h"
#include "game/game_globals.h"
#include "game/game_media.h"
#include "game/round_steps.h"
#include "gfx2d/draw_state_commands.h"
#include "gfx2d/sprite_commands.h"
#include "lifecycle/show_frame.h"
#include "platform/number_convert.h"

namespace {

constexpr double kPhases = 8.0;
constexpr double kLargestPhase = 4.0;
constexpr double kSmallestScale = 0.75;
constexpr double kScalePerPhase = 0.0625;

double WordLetter(double j) { return *wordLetters.ElementAt(ToInt32(j)); }

// The pulse of letter j: each letter one frame ahead of the one before,
// growing over four frames and shrinking over the next four.
double PulseOf(double j) {
  double t = winPhase + j;
  if (t > kPhases - 1.0) t = t - kPhases;
  if (t > kLargestPhase) t = kPhases - t;
  return kSmallestScale + t * kScalePerPhase;
}

}  // namespace

void ShowWonBoard() {
  PlayGameSound(kWinSound);
  for (;;) {
    if (FramePrologue(HoldRelease::kOnMenuKeyUp) == RoundFlow::kNewWord) return;
    winPhase = winPhase + 1.0;
    if (winPhase > kPhases - 1.0) winPhase = 0.0;
    DrawBoard();
    STAMPSPRITE(kEmptySquaresSprite, 24.0, 55.0);
    DrawGuessLetters();
    DrawGuessMarkers();
    for (double j = 0.0; j < kWordLength; j = j + 1.0) {
      const double scale = PulseOf(j);
      STAMPSPRITESCALED(BigLetterSprite(WordLetter(j)), TileLeft(j), kWordRowTop, scale, scale);
    }
    SHOWFRAME();
  }
}

void ShowLostBoard() {
  PlayGameSound(kLoseSound);
  for (;;) {
    if (FramePrologue(HoldRelease::kOnMenuKeyUp) == RoundFlow::kNewWord) return;
    DrawBoard();
    DrawGuessLetters();
    DrawGuessMarkers();
    for (double j = 0.0; j < kWordLength; j = j + 1.0) {
      STAMPSPRITE(BigLetterSprite(WordLetter(j)), TileLeft(j), kWordRowTop);
      ALPHALEVEL(-0.5);
      STAMPSPRITE(kPlainBackSprite, TileLeft(j), kWordRowTop);
      ALPHALEVEL(0.0);
    }
    SHOWFRAME();
  }
}
