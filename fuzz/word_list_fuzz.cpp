// "wordlist.txt": whatever the file holds, the game ends up with at least
// one word, and every word it keeps is four letters a-z.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "game/game_globals.h"
#include "game/word_list.h"

namespace {

bool HoldsOnlyWords(const BasicString& line) {
  const char* text = line.CStr();
  const size_t length = std::strlen(text);
  if (length % (kWordLength + 1) != 0) return false;
  for (size_t i = 0; i < length; ++i) {
    const bool separator = i % (kWordLength + 1) == kWordLength;
    if (separator ? text[i] != ' ' : (text[i] < 'a' || text[i] > 'z')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InScratchDirectory inScratch;
  WriteFuzzFile("wordlist.txt", data, size);
  LoadWordList();
  FuzzRequire(wordCount >= 1.0, "no word to play");
  const int32_t lineCount = static_cast<int32_t>((static_cast<int64_t>(wordCount) + kWordsPerLine - 1) / kWordsPerLine);
  for (int32_t i = 0; i < lineCount; ++i) {
    FuzzRequire(HoldsOnlyWords(*wordLines.ElementAt(i)), "a kept word is not four letters a-z");
  }
  ClearFuzzScratch();
  return 0;
}
