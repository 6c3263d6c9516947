// The start of the game and its end, played through the stand-in: the
// settings it reads, the intro's keys and the quit combination.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/game_run.h"
#include "tests/game/pad_script_writer.h"

namespace {

const char kOneWordList[] = "1\r\nbook \r\n";

uint64_t FirstTickOf(const GameRun& run, int slot) {
  for (const TracedSound& sound : run.Sounds()) {
    if (sound.slot == slot) return sound.tick;
  }
  return 0;
}

TEST(GameStartTest, IntroEndsOnAKeyThatTypesACharacter) {
  // The intro waits from well before tick 20; the round's bell follows the
  // key that ends it.
  const char* const typingKeys[] = {"START", "A", "B", "CLICK", "UP", "LEFT", "VOLUP"};
  for (const char* key : typingKeys) {
    GameRun run(TILVARO_EXECUTABLE);
    run.WriteFile("wordlist.txt", kOneWordList);
    ASSERT_EQ(run.Play(PadScriptWriter().Wait(20).Hold(2, key).Wait(10).Text()).exitStatus, 0) << key;
    const uint64_t bell = FirstTickOf(run, kBell);
    EXPECT_GE(bell, 20u) << key;
    EXPECT_LE(bell, 23u) << key;
  }
  // SELECT, X, Y, L and R type nothing: the intro stays until B.
  GameRun run(TILVARO_EXECUTABLE);
  run.WriteFile("wordlist.txt", kOneWordList);
  PadScriptWriter script;
  script.Wait(20).Hold(10, "SELECT").Hold(10, "X").Hold(10, "Y").Hold(10, "L").Hold(10, "R").Hold(10, "L+R+X+Y");
  script.Wait(10).Hold(2, "B").Wait(10);
  ASSERT_EQ(run.Play(script.Text()).exitStatus, 0);
  const uint64_t bell = FirstTickOf(run, kBell);
  EXPECT_GE(bell, 90u);
  EXPECT_LE(bell, 93u);
}

TEST(GameStartTest, BothVolumeButtonsEndTheGameOneDoesNot) {
  GameRun run(TILVARO_EXECUTABLE);
  run.WriteFile("wordlist.txt", kOneWordList);
  PadScriptWriter script;
  script.LeaveIntro().Hold(5, "VOLUP").Hold(5, "VOLDOWN").Type("b").Hold(2, "VOLUP+VOLDOWN").Wait(300).Type("c");
  const ProcessResult result = run.Play(script.Text());
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(run.SoundSlotsBesideTaps(), (std::vector<int>{kBell, kLetter}));
  const std::vector<uint64_t> frames = run.FrameTicks();
  ASSERT_FALSE(frames.empty());
  EXPECT_LE(frames.back(), FirstTickOf(run, kLetter) + 5);
  EXPECT_NE(std::find(result.lines.begin(), result.lines.end(), "shutdown"), result.lines.end());
  EXPECT_FALSE(run.Exists("settings.txt"));
}

// "settings.txt" gives the volume and the keys: here select is the A
// button (scan code 30) and the menu is the stick click (57).
TEST(GameStartTest, SettingsFileGivesTheVolumeAndTheKeys) {
  GameRun run(TILVARO_EXECUTABLE);
  run.WriteFile("wordlist.txt", kOneWordList);
  run.WriteFile("settings.txt",
                "# Sound volume (0=silent, 20=loudest)\r\n7\r\n \r\n# Movement up\r\n200\r\n# Movement down\r\n"
                "208\r\n# Movement right\r\n205\r\n# Movement left\r\n203\r\n# Select button\r\n30\r\n"
                "# Menu button\r\n57\r\n");
  PadScriptWriter script;
  script.LeaveIntro().Tap("START").Tap("SELECT").Tap("A").Tap("CLICK").Wait(5);
  ASSERT_EQ(run.Play(script.Text()).exitStatus, 0);
  const std::vector<TracedSound> sounds = run.Sounds();
  ASSERT_EQ(sounds.size(), 3u);
  const int slots[] = {kBell, kLetter, kType};
  for (size_t i = 0; i < sounds.size(); ++i) {
    EXPECT_EQ(sounds[i].slot, slots[i]) << i;
    EXPECT_EQ(sounds[i].volume, 44) << i;  // 35 percent of 128
  }
}

}  // namespace
