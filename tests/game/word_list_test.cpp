/*
 * Tests LoadWordList, which reads "wordlist.txt" (a word count on the first line, then the words)
 * into wordCount and wordLines. When the file gives no usable word, it falls back to the built-in
 * list of 1978 words. ListedWords reads the result back the way a round does, and WordsFrom and
 * WordVector build distinct made-up words to fill whole lines.
 */
#include "game/word_list.h"

#include <string>
#include <vector>

#include "game/builtin_word_list.h"
#include "game/game_globals.h"
#include "runtime/string_commands.h"
#include "tests/support/scratch_directory.h"

namespace {

class WordListTest : public ScratchDirectoryTest {};

// The words of wordLines, read as the round reads them: word w at 5 x (w
// mod 41) of line w / 41.
std::vector<std::string> ListedWords() {
  std::vector<std::string> words;
  for (int w = 0; w < static_cast<int>(wordCount); ++w) {
    const BasicString word = SUBTEXT_S(*wordLines.ElementAt(w / 41), 5.0 * (w % 41), 4.0);
    words.push_back(word.CStr());
  }
  return words;
}

std::string WordsFrom(int first, int count) {
  std::string text;
  for (int i = first; i < first + count; ++i) {
    // Two letters are taken from i in base 26, then "zz " is added: i = 27 gives "bbzz " and i =
    // 41 gives "bpzz ".
    text += static_cast<char>('a' + i / 26 % 26);
    text += static_cast<char>('a' + i % 26);
    text += "zz ";
  }
  return text;
}

std::vector<std::string> WordVector(int first, int count) {
  std::vector<std::string> words;
  for (int i = first; i < first + count; ++i) words.push_back(WordsFrom(i, 1).substr(0, 4));
  return words;
}

TEST_F(WordListTest, TakesTheAnnouncedFourLetterWordsThatArePresent) {
  struct Case {
    const char* label;
    std::string file;
    std::vector<std::string> expected;
  };
  // Only words of exactly four letters a..z are taken, in lower case; "apple", "b00k" and "it's"
  // are left out. The count limits the words taken, and the words present limit the count. A count
  // of 2.9 takes 2. Any whitespace, including blank lines, separates words.
  const Case cases[] = {
      {"one word", "1\r\nbook \r\n", {"book"}},
      {"one full line", "41\r\n" + WordsFrom(0, 41) + "\r\n", WordVector(0, 41)},
      {"a second line", "42\r\n" + WordsFrom(0, 41) + "\r\n" + WordsFrom(41, 1) + "\r\n", WordVector(0, 42)},
      {"count above the words present", "5\nbook cake \n", {"book", "cake"}},
      {"count below the words present", "1\nbook cake \n", {"book"}},
      {"capitals taken in lower case", "2\nBOOK CaKe \n", {"book", "cake"}},
      {"other words left out", "9\napple pear b00k cafe it's tree-top \xe9t\xe9s \n", {"pear", "cafe"}},
      {"words in any spacing", "3\n  wolf\tlamb\n\nmoth", {"wolf", "lamb", "moth"}},
      {"count with a fraction", "2.9\nwolf lamb moth \n", {"wolf", "lamb"}},
  };
  for (const Case& c : cases) {
    WriteFile("wordlist.txt", c.file);
    LoadWordList();
    EXPECT_EQ(wordCount, static_cast<double>(c.expected.size())) << c.label;
    EXPECT_EQ(ListedWords(), c.expected) << c.label;
  }
}

TEST_F(WordListTest, ListWithoutWordsFallsBackToTheBuiltinOne) {
  // None of these files yields a single four-letter word, whatever its count, so each falls back
  // to the built-in list.
  const char* const files[] = {
      "",                         // empty
      "0\nbook \n",               // counts none
      "-4\nbook \n",              // counts fewer than none
      "many\nbook \n",            // count that is not a number
      "3\n",                      // no word lines
      "3\napple b00k \n",         // no word of four letters
      "1000000000000\n",          // an absurd count and nothing else
  };
  for (const char* file : files) {
    WriteFile("wordlist.txt", file);
    LoadWordList();
    EXPECT_EQ(wordCount, 1978.0) << file;
    // The built-in list fills kBuiltinWordListTexts lines, replacing whatever the file put there.
    ASSERT_EQ(wordLines.Shape().size[0], kBuiltinWordListTexts) << file;
    EXPECT_EQ(ListedWords().back(), "zoos") << file;
  }
}

TEST_F(WordListTest, WithoutAFileTheBuiltinListServes) {
  LoadWordList();
  EXPECT_EQ(wordCount, 1978.0);
  const std::vector<std::string> words = ListedWords();
  // The built-in list starts at "aahs", and word 1977, the last of its 1978, is "zoos".
  EXPECT_EQ(words.front(), "aahs");
  EXPECT_EQ(words[1977], "zoos");
}

}  // namespace
