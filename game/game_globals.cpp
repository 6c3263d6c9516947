/*
 * Defines the globals with their start values: volume 20, fixed key codes, an empty round state
 * that the round code fills, and the menu highlight on entry 1.
 */
#include "game/game_globals.h"

double soundVolume = 20.0;
double keyUp = 200.0;
double keyDown = 208.0;
double keyRight = 205.0;
double keyLeft = 203.0;
double keySelect = 28.0;
double keyMenu = 15.0;

// Stays 0 until the word list is loaded.
double wordCount = 0.0;
StringArray wordLines;
BasicString lineBuffer;

BasicString hiddenWord;
NumberArray wordLetters;
NumberArray guessLetters;
NumberArray markers;
double newWordFlag = 0.0;
double quitFlag = 0.0;
double holdCounter = 0.0;
double menuLatch = 0.0;
double selectLatch = 0.0;
double guessesLeft = 0.0;
double cursorColumn = 0.0;
double cursorRow = 0.0;
double lettersTyped = 0.0;
double blueCount = 0.0;
double yellowCount = 0.0;
double winPhase = 0.0;

// The menu opens with its first entry highlighted.
double menuEntry = 1.0;
double volumeChanged = 0.0;
double saveSettings = 0.0;
double menuSelectPressed = 0.0;
double menuKeyPressed = 0.0;
