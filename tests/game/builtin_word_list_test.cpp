#include "game/builtin_word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the words of one text of the word-list line form, checking that
// each one is four letters a-z followed by exactly one space.
std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  EXPECT_EQ(text.size() % 5, 0u) << text;
  for (size_t start = 0; start + 5 <= text.size(); start += 5) {
    const std::string word = text.substr(start, 4);
    for (char c : word) EXPECT_TRUE(c >= 'a' && c <= 'z') << "\"" << word << "\" in " << text;
    EXPECT_EQ(text[start + 4], ' ') << "after \"" << word << "\"";
    words.push_back(word);
  }
  return words;
}

TEST(BuiltinWordListTest, FirstAndLastTextsAreTheGamesOwn) {
  EXPECT_STREQ(BuiltinWordList[0],
               "aahs abed abet able ably abut abye aced aces ache achy acid acne acre acts adds aeon aero aery afar "
               "agar aged agee ager ages agin agog ahem ahoy aide aids ails aims airs airy ajar akin alas ales alfa "
               "alit ");
  EXPECT_STREQ(BuiltinWordList[kBuiltinWordListTexts - 1], "zany zaps zeal zero zest zinc zips zone zoom zoos ");
}

TEST(BuiltinWordListTest, LineFormHoldsStrictlyAlphabeticalFourLetterWords) {
  ASSERT_EQ(kBuiltinWordListTexts, 49);
  std::vector<std::string> all;
  for (int i = 0; i < kBuiltinWordListTexts; ++i) {
    const std::vector<std::string> words = WordsOf(BuiltinWordList[i]);
    EXPECT_EQ(words.size(), i < kBuiltinWordListTexts - 1 ? 41u : 10u) << "text " << i;
    all.insert(all.end(), words.begin(), words.end());
  }
  EXPECT_EQ(all.size(), static_cast<size_t>(kBuiltinWordCount));
  EXPECT_EQ(kBuiltinWordCount, 1978);
  for (size_t i = 1; i < all.size(); ++i) {
    EXPECT_LT(all[i - 1], all[i]) << "word " << i;
  }
  // Word w of the list is word w - 41 x int(w / 41) of line int(w / 41).
  EXPECT_EQ(std::string(BuiltinWordList[1977 / 41]).substr(5 * (1977 % 41), 4), "zoos");
}

}  // namespace
