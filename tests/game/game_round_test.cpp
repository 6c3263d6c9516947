// Rounds of the game played through the stand-in with a one-word list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/game_run.h"
#include "tests/game/pad_script_writer.h"
#include "tests/game/screen_check.h"

namespace {

// Positions on the board.
int TileLeft(int i) { return 26 * i + 25; }
constexpr int kWordRow = 56;
constexpr int kGuessRow = 112;
int MarkerLeft(int i) { return 15 * i + 66; }
constexpr int kMarkerTop = 151;
int PlankTop(int guess) { return 161 - 32 * guess; }  // guess 0 goes to the lowest plank
int SmallLetterLeft(int i) { return 22 * i + 222; }
int SmallMarkerLeft(int i) { return 11 * i + 171; }

std::string BigLetter(char letter) { return std::string("alphabig/") + letter + ".png"; }
std::string SmallLetter(char letter) { return std::string("alphasmall/") + letter + ".png"; }

class GameRoundTest : public testing::Test {
 protected:
  GameRoundTest() : run_(TILVARO_EXECUTABLE) { run_.WriteFile("wordlist.txt", "1\r\nbook \r\n"); }

  void ExpectGuessRow(const DecodedPng& shot, const std::string& letters, const char* label) const {
    for (size_t i = 0; i < letters.size(); ++i) {
      EXPECT_EQ(PictureMismatches(shot, BigLetter(letters[i]), TileLeft(i), kGuessRow), 0) << label << " " << i;
    }
  }

  // markers: b blue, y yellow, one per marker shown.
  void ExpectMarkers(const DecodedPng& shot, const std::string& markers, const char* label) const {
    for (size_t i = 0; i < markers.size(); ++i) {
      const char* picture = markers[i] == 'b' ? "images/bluebig.png" : "images/yellowbig.png";
      EXPECT_EQ(PictureMismatches(shot, picture, MarkerLeft(i), kMarkerTop), 0) << label << " " << i;
    }
  }

  void ExpectPlank(const DecodedPng& shot, int guess, const std::string& letters, const std::string& markers,
                   const char* label) const {
    const int top = PlankTop(guess);
    for (size_t i = 0; i < letters.size(); ++i) {
      EXPECT_EQ(PictureMismatches(shot, SmallLetter(letters[i]), SmallLetterLeft(i), top + 8), 0) << label << i;
    }
    for (size_t i = 0; i < markers.size(); ++i) {
      const char* picture = markers[i] == 'b' ? "images/bluesmall.png" : "images/yellowsmall.png";
      EXPECT_EQ(PictureMismatches(shot, picture, SmallMarkerLeft(i), top + 13), 0) << label << " marker " << i;
    }
  }

  GameRun run_;
};

std::vector<int> Repeated(int slot, int times) { return std::vector<int>(times, slot); }

std::vector<int> Joined(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const std::vector<int>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The plank sequence: the plank slides out, then ticks as eight letters
// move from the board onto it.
const std::vector<int> kPlankSounds = Joined({{kPlankOut}, Repeated(kTinTick, 8)});

TEST_F(GameRoundTest, GuessesAreScoredWithMarkersAndSoundsAndMoveOntoPlanks) {
  PadScriptWriter script;
  script.LeaveIntro().Type("oooo").Enter().Wait(8).Shot("scored.png").Wait(PadScriptWriter::kGuessTicks);
  script.Shot("plank.png").Guess("wxyz").Shot("second.png");
  const ProcessResult result = run_.Play(script.Text());
  ASSERT_EQ(result.exitStatus, 0);

  // book against oooo: two letters in place, four in the word: a bell.
  // wxyz: no letter of the word: the miss.
  EXPECT_EQ(run_.SoundSlotsBesideTaps(), Joined({{kBell}, Repeated(kLetter, 5), {kBell}, kPlankSounds,
                                                 Repeated(kLetter, 5), {kMiss}, kPlankSounds}));
  for (const TracedSound& sound : run_.Sounds()) EXPECT_EQ(sound.volume, 128) << sound.slot;

  const DecodedPng scored = run_.Shot("scored.png");
  ASSERT_TRUE(scored.ok);
  ExpectGuessRow(scored, "oooo", "scored");
  ExpectMarkers(scored, "bbyy", "scored");

  const DecodedPng plank = run_.Shot("plank.png");
  ASSERT_TRUE(plank.ok);
  const DecodedPng plankPicture = MediaPicture("images/plank.png");
  EXPECT_EQ(RegionMismatches(plank, plankPicture, 0, 0, 14, 30, 157, PlankTop(0)), 0) << "the plank's nailed end";
  ExpectPlank(plank, 0, "oooo", "bbyy", "plank");
  // The guess row and the markers are empty again: the background shows.
  const DecodedPng background = MediaPicture("images/background.png");
  EXPECT_EQ(RegionMismatches(plank, background, 25, kGuessRow, 100, 24, 25, kGuessRow), 0);
  EXPECT_EQ(RegionMismatches(plank, background, 66, kMarkerTop, 60, 14, 66, kMarkerTop), 0);

  const DecodedPng second = run_.Shot("second.png");
  ASSERT_TRUE(second.ok);
  ExpectPlank(second, 0, "oooo", "bbyy", "first plank");
  ExpectPlank(second, 1, "wxyz", "", "second plank");
  // No marker on the second plank: its empty marker holes show.
  EXPECT_EQ(RegionMismatches(second, plankPicture, 14, 13, 44, 9, 171, PlankTop(1) + 13), 0);
}

TEST_F(GameRoundTest, RightWordWinsAndTheBoardPulsesItUntilTheMenuActs) {
  PadScriptWriter script;
  script.LeaveIntro().Type("book").Enter().Wait(40).Shot("won.png").Wait(1).Shot("won-next.png").Wait(30);
  ASSERT_EQ(run_.Play(script.Text()).exitStatus, 0);

  EXPECT_EQ(run_.SoundSlotsBesideTaps(), Joined({{kBell}, Repeated(kLetter, 5), {kBell, kWin}}));
  const DecodedPng won = run_.Shot("won.png");
  ASSERT_TRUE(won.ok);
  ExpectGuessRow(won, "book", "won");
  ExpectMarkers(won, "bbbb", "won");
  // The gold backdrop frames the word: its bars between the letters show.
  const DecodedPng backdrop = MediaPicture("images/emptysquares.png");
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(RegionMismatches(won, backdrop, 25 + 26 * j, 0, 2, 26, 49 + 26 * j, 55), 0) << j;
  }
  // The letters pulse: one frame later the word row has changed.
  const DecodedPng next = run_.Shot("won-next.png");
  ASSERT_TRUE(next.ok);
  EXPECT_GT(RegionMismatches(next, won, 24, 55, 104, 26, 24, 55), 0);
}

TEST_F(GameRoundTest, SeventhWrongGuessLosesAndShowsTheWordUnderCovers) {
  PadScriptWriter script;
  script.LeaveIntro();
  for (int guess = 0; guess < 7; ++guess) script.Guess("aaaa");
  script.Shot("lost.png");
  ASSERT_EQ(run_.Play(script.Text()).exitStatus, 0);

  std::vector<int> expected{kBell};
  for (int guess = 0; guess < 6; ++guess) expected = Joined({expected, Repeated(kLetter, 5), {kMiss}, kPlankSounds});
  expected = Joined({expected, Repeated(kLetter, 5), {kMiss, kLose}});
  EXPECT_EQ(run_.SoundSlotsBesideTaps(), expected);

  const DecodedPng lost = run_.Shot("lost.png");
  ASSERT_TRUE(lost.ok);
  for (int guess = 0; guess < 6; ++guess) ExpectPlank(lost, guess, "aaaa", "", "plank");
  ExpectGuessRow(lost, "aaaa", "last guess");
  const std::string word = "book";
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(HalfCoverMismatches(lost, BigLetter(word[j]), "images/plainback.png", TileLeft(j), kWordRow), 0) << j;
  }
}

TEST_F(GameRoundTest, HeldDirectionRepeatsAfterEightFramesAndStopsAtTheEdge) {
  PadScriptWriter script;
  script.LeaveIntro().Hold(12, "RIGHT").Wait(1).Shot("five.png").Tap("UPLEFT").Shot("four.png");
  script.Hold(40, "RIGHT").Wait(1).Shot("edge.png").Hold(3, "DOWN").Wait(1).Shot("enter.png");
  ASSERT_EQ(run_.Play(script.Text()).exitStatus, 0);

  std::vector<uint64_t> taps;
  for (const TracedSound& sound : run_.Sounds()) {
    if (sound.slot == kSmallTap) taps.push_back(sound.tick);
  }
  // Five moves in twelve frames (the first, then the ninth onwards), one
  // to the left, nine more to the last column, one down.
  ASSERT_EQ(taps.size(), 16u);
  EXPECT_EQ(taps[1] - taps[0], 8u);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(taps[i] - taps[i - 1], 1u) << i;

  const struct {
    const char* shot;
    const char* picture;
    int x, y;
  } cursors[] = {
      {"five.png", "images/typesquare.png", 22 * 5 + 1, 193},
      {"four.png", "images/typesquare.png", 22 * 4 + 1, 193},
      {"edge.png", "images/typerect.png", 289, 193},
      {"enter.png", "images/typerect.png", 289, 215},
  };
  for (const auto& cursor : cursors) {
    EXPECT_EQ(PictureMismatches(run_.Shot(cursor.shot), cursor.picture, cursor.x, cursor.y), 0) << cursor.shot;
  }
}

TEST_F(GameRoundTest, EditsIgnoreAFifthLetterAnEmptyDeleteAndAShortEnter) {
  PadScriptWriter script;
  script.LeaveIntro().Delete().Type("bbbbb").Delete().Enter().Wait(3).Shot("three.png");
  script.Type("c").Enter().Wait(8).Shot("scored.png");
  ASSERT_EQ(run_.Play(script.Text()).exitStatus, 0);

  // Delete with nothing typed: silent; five b: four letters; delete: one;
  // enter with three: silent; c and enter: two; then the score.
  EXPECT_EQ(run_.SoundSlotsBesideTaps(), Joined({{kBell}, Repeated(kLetter, 5), Repeated(kLetter, 2), {kBell}}));
  const DecodedPng three = run_.Shot("three.png");
  ASSERT_TRUE(three.ok);
  ExpectGuessRow(three, "bbb", "three letters");
  const DecodedPng background = MediaPicture("images/background.png");
  EXPECT_EQ(RegionMismatches(three, background, TileLeft(3), kGuessRow, 24, 24, TileLeft(3), kGuessRow), 0);

  const DecodedPng scored = run_.Shot("scored.png");
  ExpectGuessRow(scored, "bbbc", "scored");
  ExpectMarkers(scored, "byy", "scored");
  EXPECT_EQ(RegionMismatches(scored, background, MarkerLeft(3), kMarkerTop, 14, 14, MarkerLeft(3), kMarkerTop), 0);
}

}  // namespace
