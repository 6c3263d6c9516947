#include "game/word_list.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "game/builtin_word_list.h"
#include "game/game_globals.h"
#include "platform/number_convert.h"
#include "runtime/channel_commands.h"
#include "runtime/whole_file_commands.h"

namespace {

const char kWordListFileName[] = "wordlist.txt";
constexpr double kWordListChannel = 2.0;

// The word in lower case when the token is four letters a-z in any case.
bool TakeWord(const std::string& token, std::string& word) {
  if (token.size() != kWordLength) return false;
  word.clear();
  for (char c : token) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower < 'a' || lower > 'z') return false;
    word += lower;
  }
  return true;
}

// Appends the valid words among the blank-separated tokens of a line,
// while fewer than limit are held.
void CollectWords(const char* line, int64_t limit, std::vector<std::string>& words) {
  std::string token;
  std::string word;
  for (const char* p = line;; ++p) {
    if (*p != 0 && !std::isspace(static_cast<unsigned char>(*p))) {
      token += *p;
      continue;
    }
    if (static_cast<int64_t>(words.size()) < limit && TakeWord(token, word)) words.push_back(word);
    token.clear();
    if (*p == 0) return;
  }
}

// The words of the open file, at most as many as its first line announces.
std::vector<std::string> ReadListedWords() {
  std::vector<std::string> words;
  lineBuffer = "";
  if (FILEATEND(kWordListChannel) != 0.0) return words;
  lineBuffer = FILEREADTEXTLINE(kWordListChannel);
  const int64_t announced = ToInt64(lineBuffer.ToNumber());
  while (static_cast<int64_t>(words.size()) < announced && FILEATEND(kWordListChannel) == 0.0) {
    lineBuffer = FILEREADTEXTLINE(kWordListChannel);
    CollectWords(lineBuffer.CStr(), announced, words);
  }
  return words;
}

// The words in the line form: 41 to a line, each followed by one space.
void StoreWords(const std::vector<std::string>& words) {
  const int64_t count = static_cast<int64_t>(words.size());
  const int64_t lines = (count + kWordsPerLine - 1) / kWordsPerLine;
  wordCount = static_cast<double>(count);
  wordLines.Dim(static_cast<double>(lines));
  for (int64_t i = 0; i < count; ++i) {
    BasicString& line = *wordLines.ElementAt(static_cast<int32_t>(i / kWordsPerLine));
    line.AppendCStr(words[static_cast<size_t>(i)].c_str());
    line.AppendCStr(" ");
  }
}

void UseBuiltinWordList() {
  wordCount = kBuiltinWordCount;
  wordLines.Dim(kBuiltinWordListTexts);
  for (int i = 0; i < kBuiltinWordListTexts; ++i) *wordLines.ElementAt(i) = BuiltinWordList[i];
}

}  // namespace

void LoadWordList() {
  const BasicString name(kWordListFileName);
  std::vector<std::string> words;
  if (FILEPRESENT(name) != 0.0 && OPENCHANNEL(kWordListChannel, name, 1.0) != 0.0) {
    words = ReadListedWords();
    CLOSECHANNEL(kWordListChannel);
  }
  if (words.empty()) {
    UseBuiltinWordList();
  } else {
    StoreWords(words);
  }
}
