// Writes pad scripts that play the game: waits, taps, screenshots, and
// typing on the on-screen alphabet from wherever the cursor stands.
#pragma once

#include <string>

class PadScriptWriter {
 public:
  // Ticks enough for a guess to be entered, scored and moved onto its
  // plank, or for a round to start; keys pressed meanwhile are not read.
  static constexpr int kGuessTicks = 45;
  static constexpr int kRoundStartTicks = 30;

  PadScriptWriter& Hold(int ticks, const std::string& buttons);
  PadScriptWriter& Wait(int ticks) { return Hold(ticks, "-"); }
  // The buttons for one tick, then one tick with none.
  PadScriptWriter& Tap(const std::string& buttons);
  PadScriptWriter& Shot(const std::string& file);

  // Leaves the intro with B and waits until the first guess can be typed.
  PadScriptWriter& LeaveIntro();
  // Moves the cursor one step at a time.
  PadScriptWriter& MoveTo(int column, int row);
  // Types each letter (a..z) with select.
  PadScriptWriter& Type(const std::string& letters);
  PadScriptWriter& Delete();
  PadScriptWriter& Enter();
  // Types the guess, enters it and waits until the next one can be typed.
  PadScriptWriter& Guess(const std::string& word);

  // Tells the writer where the cursor stands (a new round puts it at 0, 0).
  void CursorAt(int column, int row);

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  int column_ = 0;
  int row_ = 0;
};
