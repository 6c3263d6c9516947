// Drawing the parts of the board that the round's frames share.
#pragma once

// The board picture (background, planks, tiles, finished guesses) at (0, 0).
void DrawBoard();
// The typed letters of the guess from letter `first` on, big, in the guess row.
void DrawGuessLetters(double first = 0.0);
// The markers of the last guess, big, beside the guess row.
void DrawGuessMarkers();
// The first `letterCount` letters of the guess and all of its markers,
// small, on the plank whose top is y.
void DrawPlankContents(double y, double letterCount);
// The cursor on the alphabet: a square on a letter, a bar on the buttons.
void DrawCursor();
// The top of the plank that the guess being played goes to.
double PlankTop();
// Left edge of letter tile j (0..3) of the hidden word and the guess.
double TileLeft(double j);

// The column of the delete and enter buttons, after the letters' columns.
constexpr double kButtonColumn = 13.0;
constexpr double kWordRowTop = 56.0;
constexpr double kPlankBoardLeft = 157.0;
