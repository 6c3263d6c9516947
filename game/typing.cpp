// Typing a guess: the cursor moves over the on-screen alphabet (two rows
// of thirteen letters, then the delete button above the enter button) and
// the select key types, deletes or enters.
#include <algorithm>

#include "game/board_drawing.h"
#include "game/game_globals.h"
#include "game/game_media.h"
#include "game/key_state.h"
#include "game/round_steps.h"
#include "lifecycle/show_frame.h"
#include "platform/number_convert.h"

namespace {

constexpr double kNoDirection = 0.0;
constexpr double kUp = 1.0;
constexpr double kRight = 2.0;
constexpr double kDown = 3.0;
constexpr double kLeft = 4.0;
// A held direction moves on its first frame, then on every frame after the
// eighth; the count stops at its top.
constexpr double kRepeatAfter = 8.0;
constexpr double kHoldTop = 30.0;
constexpr double kLettersInRow = 13.0;

// The direction held; of several, the one tested last.
double HeldDirection() {
  double direction = kNoDirection;
  if (KeyHeld(keyUp)) direction = kUp;
  if (KeyHeld(keyRight)) direction = kRight;
  if (KeyHeld(keyDown)) direction = kDown;
  if (KeyHeld(keyLeft)) direction = kLeft;
  return direction;
}

void MoveCursor(double direction) {
  bool moved = false;
  if (direction == kUp && cursorRow > 0.0) {
    cursorRow = cursorRow - 1.0;
    moved = true;
  }
  if (direction == kRight && cursorColumn < kButtonColumn) {
    cursorColumn = cursorColumn + 1.0;
    moved = true;
  }
  if (direction == kDown && cursorRow < 1.0) {
    cursorRow = cursorRow + 1.0;
    moved = true;
  }
  if (direction == kLeft && cursorColumn > 0.0) {
    cursorColumn = cursorColumn - 1.0;
    moved = true;
  }
  if (moved) PlayGameSound(kSmallTapSound);
  cursorColumn = std::clamp(cursorColumn, 0.0, kButtonColumn);
  cursorRow = std::clamp(cursorRow, 0.0, 1.0);
}

// One press of select acts once, however long it is held.
bool SelectPressedNow() {
  if (!KeyHeld(keySelect)) {
    selectLatch = 0.0;
    return false;
  }
  if (selectLatch != 0.0) return false;
  selectLatch = 1.0;
  return true;
}

// Types the letter under the cursor, deletes the last letter or enters the
// guess; true when the guess is complete.
bool ActOnSelect() {
  if (cursorColumn < kButtonColumn) {
    if (lettersTyped < kWordLength) {
      PlayGameSound(kLetterSound);
      *guessLetters.ElementAt(ToInt32(lettersTyped)) = cursorColumn + 1.0 + kLettersInRow * cursorRow;
      lettersTyped = lettersTyped + 1.0;
    }
    return false;
  }
  if (cursorRow == 0.0) {
    if (lettersTyped >= 1.0) {
      PlayGameSound(kLetterSound);
      lettersTyped = lettersTyped - 1.0;
      *guessLetters.ElementAt(ToInt32(lettersTyped)) = 0.0;
    }
    return false;
  }
  if (lettersTyped != kWordLength) return false;
  PlayGameSound(kLetterSound);
  return true;
}

void ClearGuess() {
  for (int i = 0; i < kWordLength; ++i) *guessLetters.ElementAt(i) = 0.0;
  lettersTyped = 0.0;
}

}  // namespace

RoundFlow TypeGuess() {
  bool guessComplete = false;
  holdCounter = 0.0;
  ClearGuess();
  selectLatch = 0.0;
  while (!guessComplete) {
    const double direction = HeldDirection();
    if (direction != kNoDirection) holdCounter = holdCounter + 1.0 > kHoldTop ? kHoldTop : holdCounter + 1.0;
    if (direction != kNoDirection && (holdCounter == 1.0 || holdCounter > kRepeatAfter)) MoveCursor(direction);
    if (!AnyGameKeyHeld()) holdCounter = 0.0;
    if (SelectPressedNow()) guessComplete = ActOnSelect();
    if (FramePrologue() == RoundFlow::kNewWord) return RoundFlow::kNewWord;
    DrawBoard();
    DrawCursor();
    DrawGuessLetters();
    SHOWFRAME();
  }
  if (FramePrologue() == RoundFlow::kNewWord) return RoundFlow::kNewWord;
  DrawBoard();
  DrawGuessLetters();
  SHOWFRAME();
  return RoundFlow::kGoOn;
}
