// The start of the game, before its rounds.
#pragma once

// Settings, pictures, sounds, the board's render target, the word list and
// the round's arrays.
void LoadGame();
// The intro screen until a key that types a character is pressed.
void ShowIntro();
