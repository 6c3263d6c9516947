// The word list the game plays with when no "wordlist.txt" is present.
#pragma once

constexpr int kBuiltinWordListTexts = 49;
constexpr int kBuiltinWordCount = 1978;

// Each text is one line of the word-list line form: up to 41 four-letter
// words, each followed by one space, so word k of a text starts at 5 x k.
extern const char* const BuiltinWordList[kBuiltinWordListTexts];
