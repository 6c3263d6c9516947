// The rules a round plays by: the word pick and the score of a guess.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/game_globals.h"
#include "game/marker_rule.h"
#include "game/word_pick.h"
#include "runtime/isaac.h"
#include "runtime/runtime_state.h"

namespace {

class RoundRulesTest : public testing::Test {
 protected:
  // ScoreGuess and the word functions work on shared globals, so the three letter and marker
  // arrays are dimensioned before each test.
  void SetUp() override {
    wordLetters.Dim(4.0);
    guessLetters.Dim(4.0);
    markers.Dim(4.0);
  }
};

void SetLetters(NumberArray& array, const std::string& word) {
  // Each of the first four characters is stored as its alphabet position: 'a' as 1 and 'd' as 4.
  for (int i = 0; i < 4; ++i) *array.ElementAt(i) = word[i] - 'a' + 1;
}

std::string MarkerText() {
  std::string text;
  // A marker value indexes this string: 0 gives '-', 1 gives 'y' and 2 gives 'b'.
  for (int i = 0; i < 4; ++i) text += "-yb"[static_cast<int>(*markers.ElementAt(i))];
  return text;
}

TEST_F(RoundRulesTest, GuessEarnsBlueMarkersThenYellowOnes) {
  struct Case {
    const char* word;
    const char* guess;
    double blue;
    double yellow;
    const char* markers;  // b blue, y yellow, - none
  };
  // yellowCount counts every guessed letter found anywhere in the word, blues included. The
  // markers therefore show blueCount b's followed by yellowCount minus blueCount y's: "book"
  // against "oooo" gives 2 blue and 4 yellow, so "bbyy".
  const Case cases[] = {
      {"book", "oooo", 2, 4, "bbyy"},  // a letter guessed again counts again
      {"abcd", "aaaa", 1, 4, "byyy"},
      {"abcd", "dcba", 0, 4, "yyyy"},
      {"abcd", "wxyz", 0, 0, "----"},
      {"abcd", "abcd", 4, 4, "bbbb"},
      {"abcd", "abxy", 2, 2, "bb--"},
      {"abca", "zzza", 1, 1, "b---"},
      {"abcd", "xaxx", 0, 1, "y---"},
  };
  for (const Case& c : cases) {
    SetLetters(wordLetters, c.word);
    SetLetters(guessLetters, c.guess);
    ScoreGuess();
    EXPECT_EQ(blueCount, c.blue) << c.word << " " << c.guess;
    EXPECT_EQ(yellowCount, c.yellow) << c.word << " " << c.guess;
    EXPECT_EQ(MarkerText(), c.markers) << c.word << " " << c.guess;
  }
}

TEST_F(RoundRulesTest, WordPickStaysInsideTheList) {
  const double counts[] = {1, 2, 3, 41, 42, 1978};
  for (double count : counts) {
    wordCount = count;
    // Seeding with the count makes each count's 2000 picks the same on every run.
    IsaacSeed(gRuntime.random, static_cast<uint32_t>(count));
    double lowest = count, highest = -1;
    for (int pick = 0; pick < 2000; ++pick) {
      const double position = PickWordPosition();
      // Every position must be a whole number.
      ASSERT_EQ(position, static_cast<double>(static_cast<int>(position))) << count;
      lowest = std::min(lowest, position);
      highest = std::max(highest, position);
    }
    EXPECT_GE(lowest, 0.0) << count;
    EXPECT_LE(highest, count - 1) << count;
    // Up to 42 words, the picks must reach both ends of the list; for 1978 words only the bounds
    // are checked.
    if (count <= 42) {
      EXPECT_EQ(lowest, 0.0) << count;
      EXPECT_EQ(highest, count - 1) << count;
    }
  }
}

TEST_F(RoundRulesTest, HiddenWordIsTakenFromItsLineInLowerCase) {
  wordLines.Dim(2.0);
  std::string first;
  for (int i = 0; i < 41; ++i) first += (i == 3 ? "Mist " : "abcd ");
  *wordLines.ElementAt(0) = first.c_str();
  *wordLines.ElementAt(1) = "ZOOM wolf ";
  struct Case {
    double position;
    const char* word;
  };
  const Case cases[] = {{0, "abcd"}, {3, "mist"}, {41, "zoom"}, {42, "wolf"}};
  for (const Case& c : cases) {
    TakeHiddenWord(c.position);
    EXPECT_STREQ(hiddenWord.CStr(), c.word) << c.position;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(*wordLetters.ElementAt(i), c.word[i] - 'a' + 1) << c.position;
  }
}

}  // namespace
