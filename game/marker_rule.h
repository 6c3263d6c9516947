// The score of a guess against the hidden word.
#pragma once

// blueCount := the guessed letters in their right place; yellowCount := the
// guessed letters that occur anywhere in the word (a letter in place counts
// here too, and a letter guessed twice counts twice however often the word
// holds it); markers := blueCount blue markers, then yellow ones up to
// yellowCount.
void ScoreGuess();
