// The words the rounds pick from: "wordlist.txt" when it gives any, else the
// built-in list.
#pragma once

// Fills wordLines and wordCount. "wordlist.txt" holds the announced count
// on its first line and the words on the lines after it; the count is
// limited to the words present, only words of four letters a-z (any case,
// taken in lower case) count, and a file that gives none leaves the
// built-in list in its place.
void LoadWordList();
