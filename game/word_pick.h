// The start of a round's word: the hidden word picked at random from the
// word list and its letter numbers.
#pragma once

// A position 0..wordCount - 1 from twelve random draws, wrapped into the
// list and clamped to it.
double PickWordPosition();
// hiddenWord := the word at the position, in lower case; wordLetters :=
// its letter numbers (a = 1).
void TakeHiddenWord(double position);
