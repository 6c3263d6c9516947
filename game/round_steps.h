// The stages of a round after its start. Each returns kNewWord as soon as a
// frame prologue finds that the menu chose a new word.
#pragma once

#include "game/frame_prologue.h"

// Typing a guess on the on-screen alphabet until enter takes four letters.
RoundFlow TypeGuess();
// Sixteen frames of the guess with its markers; the score is left in
// blueCount, yellowCount and markers.
RoundFlow ShowEvaluation();
// The guess slides onto its plank, which then becomes part of the board.
RoundFlow MoveGuessOntoPlank();
// The won and the lost board; they hold until the menu starts a new word.
void ShowWonBoard();
void ShowLostBoard();
