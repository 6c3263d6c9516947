// One round of play: a hidden word, up to seven guesses, and the won or
// lost board.
#pragma once

// Plays a round from its start; returns when the menu asks for a new word,
// so that the caller starts the next round from an empty stack.
void PlayRound();
