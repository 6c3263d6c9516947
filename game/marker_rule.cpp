/*
 * Scores the guess against the hidden word. Blue counts positions that match; yellow counts
 * guessed letters found anywhere in the word, so letters in place and repeated letters count too.
 * Markers then run blue first, then yellow.
 */
#include "game/marker_rule.h"

#include "game/game_globals.h"

namespace {

constexpr double kYellow = 1.0;
constexpr double kBlue = 2.0;

bool WordHolds(double letter) {
  for (int j = 0; j < kWordLength; ++j) {
    if (*wordLetters.ElementAt(j) == letter) return true;
  }
  return false;
}

}  // namespace

void ScoreGuess() {
  blueCount = 0.0;
  yellowCount = 0.0;
  for (int i = 0; i < kWordLength; ++i) {
    const double guessed = *guessLetters.ElementAt(i);
    if (guessed == *wordLetters.ElementAt(i)) blueCount = blueCount + 1.0;
    // A letter in place is also in the word, so yellowCount is never below blueCount.
    if (WordHolds(guessed)) yellowCount = yellowCount + 1.0;
  }
  for (int i = 0; i < kWordLength; ++i) {
    double& marker = *markers.ElementAt(i);
    marker = 0.0;
    if (i < yellowCount) marker = kYellow;
    // For example, the word abcd guessed as abdd gives blue 3 and yellow 4, so the markers are 2,
    // 2, 2, 1.
    if (i < blueCount) marker = kBlue;
  }
}
