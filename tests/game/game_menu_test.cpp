// The in-game menu played through the stand-in: its entries, the volume
// and "settings.txt".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/game_run.h"
#include "tests/game/pad_script_writer.h"
#include "tests/game/screen_check.h"

namespace {

// Tops of the five menu entries, indexed by entry - 1; the tests use entry 1 for continue, 2 for a
// new word, 3 for quit, 4 for the instructions and 5 for the volume.
constexpr int kEntryTops[] = {25, 50, 76, 113, 139};
// Left edge of the volume slider: 6 pixels per step, so volume 20 puts it at 218 and 19 at 212.
int SliderLeft(int volume) { return 6 * volume + 98; }

// Compared byte for byte with what the game writes, so the CRLF endings and the line holding one
// space must match exactly.
const char kSettingsAt19[] =
    "# Sound volume (0=silent, 20=loudest)\r\n19\r\n \r\n# Movement up\r\n200\r\n# Movement down\r\n208\r\n"
    "# Movement right\r\n205\r\n# Movement left\r\n203\r\n# Select button\r\n28\r\n# Menu button\r\n15\r\n";

class GameMenuTest : public testing::Test {
 protected:
  // A one-word list makes book the only word of the list, so each round's answer is known.
  GameMenuTest() : run_(TILVARO_EXECUTABLE) { run_.WriteFile("wordlist.txt", "1\r\nbook \r\n"); }

  // Entry is 1-based; checks the top 20 rows against the plain menu background, the highlighted
  // entry's picture at x 23 and the slider on row 165.
  void ExpectMenuShot(const std::string& shot, int entry, int volume) const {
    const DecodedPng image = run_.Shot(shot);
    ASSERT_TRUE(image.ok) << shot;
    const DecodedPng back = MediaPicture("images/menubkg.png");
    // The menu screen outside the highlight and the slider.
    EXPECT_EQ(RegionMismatches(image, back, 0, 0, 320, 20, 0, 0), 0) << shot;
    const std::string button = "images/menubutton" + std::to_string(entry) + ".png";
    EXPECT_EQ(PictureMismatches(image, button, 23, kEntryTops[entry - 1]), 0) << shot;
    EXPECT_EQ(PictureMismatches(image, "images/volumebar.png", SliderLeft(volume), 165), 0) << shot;
  }

  GameRun run_;
};

TEST_F(GameMenuTest, VolumeChangeIsSavedOnContinueAndPlaysAtTheNewVolume) {
  PadScriptWriter script;
  script.LeaveIntro().Tap("SELECT").Wait(2).Shot("open.png");
  // Up on the first entry and down on the last do nothing; so does right
  // at the loudest.
  script.Tap("UP").Tap("DOWN").Tap("DOWN").Tap("DOWN").Tap("DOWN").Tap("DOWN").Tap("RIGHT").Tap("LEFT");
  script.Wait(1).Shot("volume.png").Tap("UP").Tap("UP").Tap("UP").Tap("UP").Tap("START").Wait(3).Type("b");
  ASSERT_EQ(run_.Play(script.Text()).exitStatus, 0);

  // After the first bell and the menu's opening sound come four clicks for the DOWNs that move,
  // none for the ignored keys, a tick for LEFT, four clicks back to continue, then START and the
  // letter b.
  EXPECT_EQ(run_.SoundSlotsBesideTaps(), (std::vector<int>{kBell, kType, kClick, kClick, kClick, kClick, kTick, kClick,
                                                  kClick, kClick, kClick, kType, kLetter}));
  const std::vector<TracedSound> sounds = run_.Sounds();
  // From the tick on, every sound plays at 19 / 20 of full volume.
  const auto tick = std::find_if(sounds.begin(), sounds.end(), [](const TracedSound& s) { return s.slot == kTick; });
  ASSERT_NE(tick, sounds.end());
  // 128 is full volume; 19 / 20 of it truncates from 121.6 to 121, and comparing iterators splits
  // the list at the tick.
  for (auto s = sounds.begin(); s != sounds.end(); ++s) EXPECT_EQ(s->volume, s < tick ? 128 : 121) << s->slot;

  ExpectMenuShot("open.png", 1, 20);
  ExpectMenuShot("volume.png", 5, 19);
  EXPECT_EQ(run_.ReadFile("settings.txt"), kSettingsAt19);
}

TEST_F(GameMenuTest, SettingsAreWrittenOnlyWhenTheVolumeChangedAndTheMenuIsLeft) {
  struct Case {
    const char* label;
    std::string menuKeys;  // taps after the menu opened, then the run ends
    bool written;
  };
  // Changing back to 20 still writes, so what counts is whether the volume changed at all, not its
  // final value; opening the instructions writes nothing.
  const Case cases[] = {
      {"continue without a change", "START", false},
      {"change, then continue", "DOWN DOWN DOWN DOWN LEFT UP UP UP UP START", true},
      {"change, then close with the menu key", "DOWN DOWN DOWN DOWN LEFT SELECT", true},
      {"change, then quit", "DOWN DOWN DOWN DOWN LEFT UP UP START", true},
      {"change, then the instructions", "DOWN DOWN DOWN DOWN LEFT UP START", false},
      {"change and change back, then continue", "DOWN DOWN DOWN DOWN LEFT RIGHT UP UP UP UP START", true},
  };
  for (const Case& c : cases) {
    // A fresh run per case, so a settings.txt written by one case cannot show up in the next.
    GameRun run(TILVARO_EXECUTABLE);
    run.WriteFile("wordlist.txt", "1\r\nbook \r\n");
    PadScriptWriter script;
    script.LeaveIntro().Tap("SELECT").Wait(1);
    std::string keys = c.menuKeys;
    // Splits on single spaces; for the last key find returns npos, which min clamps to the end,
    // and start then passes the size.
    for (size_t start = 0; start < keys.size();) {
      const size_t end = std::min(keys.find(' ', start), keys.size());
      script.Tap(keys.substr(start, end - start));
      start = end + 1;
    }
    script.Wait(5);
    ASSERT_EQ(run.Play(script.Text()).exitStatus, 0) << c.label;
    EXPECT_EQ(run.Exists("settings.txt"), c.written) << c.label;
  }
}

TEST_F(GameMenuTest, InstructionsOpenFromTheMenuAndCloseWithTheMenuKey) {
  PadScriptWriter script;
  script.LeaveIntro().Tap("SELECT").Wait(1).Tap("DOWN").Tap("DOWN").Tap("DOWN").Tap("START").Wait(3);
  script.Shot("instructions.png").Tap("SELECT").Wait(2).Shot("menu.png").Tap("SELECT").Wait(2).Shot("board.png");
  script.Type("c");
  ASSERT_EQ(run_.Play(script.Text()).exitStatus, 0);

  // After the clicks to the fourth entry, START, the SELECT closing the instructions and the
  // SELECT closing the menu each give the menu's sound before the letter c.
  EXPECT_EQ(run_.SoundSlotsBesideTaps(),
            (std::vector<int>{kBell, kType, kClick, kClick, kClick, kType, kType, kType, kLetter}));
  EXPECT_EQ(PictureMismatches(run_.Shot("instructions.png"), "images/menuinst.png", 0, 0), 0);
  ExpectMenuShot("menu.png", 4, 20);
  const DecodedPng board = run_.Shot("board.png");
  EXPECT_EQ(PictureMismatches(board, "images/typesquare.png", 1, 193), 0);
}

TEST_F(GameMenuTest, MenuKeyOpensOnlyBetweenKeyHoldsAndClosesOnlyAfterARelease) {
  PadScriptWriter script;
  script.LeaveIntro();
  // While a direction is held the menu stays shut.
  script.Hold(3, "RIGHT").Hold(3, "RIGHT+SELECT").Wait(2);
  // Held from the opening, the menu key does not close the menu; pressed
  // again after a release, it does.
  script.Hold(20, "SELECT").Wait(2).Shot("still-open.png").Tap("SELECT").Wait(2).Shot("closed.png");
  // Select held while the menu opens chooses continue at once (and types
  // the letter under the cursor first).
  script.Hold(2, "START+SELECT").Wait(3);
  ASSERT_EQ(run_.Play(script.Text()).exitStatus, 0);

  EXPECT_EQ(run_.SoundSlotsBesideTaps(), (std::vector<int>{kBell, kType, kType, kLetter, kType, kType}));
  ExpectMenuShot("still-open.png", 1, 20);
  // Cursor in column 1 (x 23): the two three-frame holds keep RIGHT down for six frames, fewer
  // than the eight before a held direction repeats.
  EXPECT_EQ(PictureMismatches(run_.Shot("closed.png"), "images/typesquare.png", 23, 193), 0);
}

TEST_F(GameMenuTest, NewWordStartsAFreshRoundAndQuitEndsTheGame) {
  PadScriptWriter script;
  // Entry 2 starts a new word after two letters were typed; the fresh shot must show neither
  // letter and the cursor back on the first square.
  script.LeaveIntro().Type("bo").Tap("SELECT").Wait(1).Tap("DOWN").Tap("START");
  script.CursorAt(0, 0);
  script.Wait(PadScriptWriter::kRoundStartTicks).Shot("fresh.png");
  script.Tap("SELECT").Wait(1).Tap("DOWN").Tap("DOWN").Tap("START").Wait(400);
  const ProcessResult result = run_.Play(script.Text());
  ASSERT_EQ(result.exitStatus, 0);

  EXPECT_EQ(run_.SoundSlotsBesideTaps(),
            (std::vector<int>{kBell, kLetter, kLetter, kType, kClick, kType, kBell, kType, kClick, kClick, kType}));
  const DecodedPng fresh = run_.Shot("fresh.png");
  const DecodedPng background = MediaPicture("images/background.png");
  EXPECT_EQ(RegionMismatches(fresh, background, 25, 112, 100, 24, 25, 112), 0) << "no letter typed";
  EXPECT_EQ(PictureMismatches(fresh, "images/typesquare.png", 1, 193), 0) << "the cursor back on a";
  // Quit ends the program at once, long before the pad script would.
  const std::vector<TracedSound> sounds = run_.Sounds();
  const std::vector<uint64_t> frames = run_.FrameTicks();
  ASSERT_FALSE(frames.empty());
  // The last frame lies within two ticks of the last traced sound, START on quit, so the program
  // stopped long before the 400-tick wait ran out.
  EXPECT_LE(frames.back(), sounds.back().tick + 2);
  EXPECT_NE(std::find(result.lines.begin(), result.lines.end(), "shutdown"), result.lines.end());
  // The volume never changed, so nothing is saved.
  EXPECT_FALSE(run_.Exists("settings.txt"));
}

}  // namespace
