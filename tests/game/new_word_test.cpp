// A new word chosen in the menu, at any stage of a round, leaves the
// abandoned round before the next one starts, so rounds never pile up on
// the stack however many words are played.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/game_run.h"
#include "tests/game/pad_script_writer.h"

namespace {

// Opens the menu and chooses its second entry; the new round puts the
// cursor back on a.
PadScriptWriter& ChooseNewWord(PadScriptWriter& script) {
  script.Tap("SELECT").Wait(1).Tap("DOWN").Tap("START");
  script.CursorAt(0, 0);
  return script;
}

TEST(NewWordTest, EveryStageOfARoundUnwindsToTheRoundLoop) {
  GameRun run(ROUND_PROBE);
  run.WriteFile("wordlist.txt", "1\r\nbook \r\n");
  PadScriptWriter script;
  const int roundStart = PadScriptWriter::kRoundStartTicks;
  script.LeaveIntro().Type("ab");
  ChooseNewWord(script).Wait(2);                                   // while typing
  ChooseNewWord(script).Wait(roundStart);                          // while the tiles fade in
  ChooseNewWord(script.Type("aaaa").Enter().Wait(3)).Wait(roundStart);   // while the guess is scored
  ChooseNewWord(script.Type("aaaa").Enter().Wait(22)).Wait(roundStart);  // while the plank slides out
  ChooseNewWord(script.Type("book").Enter().Wait(30)).Wait(roundStart);  // on the won board
  for (int guess = 0; guess < 7; ++guess) script.Guess("aaaa");
  ChooseNewWord(script).Wait(roundStart);                          // on the lost board
  const ProcessResult result = run.Play(script.Text());
  ASSERT_EQ(result.exitStatus, 0);

  EXPECT_EQ(std::count(result.lines.begin(), result.lines.end(), "round left"), 6);
  const std::vector<int> slots = run.SoundSlots();
  EXPECT_EQ(std::count(slots.begin(), slots.end(), kBell), 7 + 1) << "seven round starts and the right word";
}

}  // namespace
