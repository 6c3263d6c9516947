/*
 * Builds a pad script as text: one "ticks buttons" line per held step and one "shot file" line per
 * screenshot. It also tracks the cursor's column and row, so typing can be written as relative
 * moves across the on-screen alphabet. MoveTo trusts that this tracked position matches the
 * game's, so CursorAt must be called whenever the game moves the cursor by itself.
 */
#include "tests/game/pad_script_writer.h"

namespace {

// The delete and enter buttons sit in column 13, just right of the 13 letter columns: delete in
// row 0, enter in row 1.
constexpr int kButtonColumn = 13;
constexpr int kLettersInRow = 13;

}  // namespace

PadScriptWriter& PadScriptWriter::Hold(int ticks, const std::string& buttons) {
  text_ += std::to_string(ticks) + " " + buttons + "\n";
  return *this;
}

PadScriptWriter& PadScriptWriter::Tap(const std::string& buttons) { return Hold(1, buttons).Wait(1); }

PadScriptWriter& PadScriptWriter::Shot(const std::string& file) {
  text_ += "shot " + file + "\n";
  return *this;
}

PadScriptWriter& PadScriptWriter::LeaveIntro() { return Wait(10).Hold(2, "B").Wait(kRoundStartTicks + 10); }

PadScriptWriter& PadScriptWriter::MoveTo(int column, int row) {
  // Rows are moved before columns, and row_ and column_ change one step per tap written, so the
  // tracked position stays in step with the script.
  for (; row_ > row; --row_) Tap("UP");
  for (; row_ < row; ++row_) Tap("DOWN");
  for (; column_ > column; --column_) Tap("LEFT");
  for (; column_ < column; ++column_) Tap("RIGHT");
  return *this;
}

PadScriptWriter& PadScriptWriter::Type(const std::string& letters) {
  for (char letter : letters) {
    const int index = letter - 'a';
    // Letters fill rows of 13: 'p' is index 15, so it sits at column 2 of row 1.
    MoveTo(index % kLettersInRow, index / kLettersInRow);
    Tap("START");
  }
  return *this;
}

PadScriptWriter& PadScriptWriter::Delete() { return MoveTo(kButtonColumn, 0).Tap("START"); }

PadScriptWriter& PadScriptWriter::Enter() { return MoveTo(kButtonColumn, 1).Tap("START"); }

PadScriptWriter& PadScriptWriter::Guess(const std::string& word) { return Type(word).Enter().Wait(kGuessTicks); }

void PadScriptWriter::CursorAt(int column, int row) {
  column_ = column;
  row_ = row;
}
