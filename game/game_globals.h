// The game's global variables: settings, the word list, the round's state
// and the menu's state. Numbers are doubles, as the dialect keeps them.
#pragma once

#include "runtime/arrays.h"
#include "runtime/basic_string.h"

// Settings, from "settings.txt" or their defaults.
extern double soundVolume;  // 0..20; sounds play at soundVolume / 20
constexpr double kLoudestVolume = 20.0;
extern double keyUp;        // key codes of SCANCODESTATE
extern double keyDown;
extern double keyRight;
extern double keyLeft;
extern double keySelect;
extern double keyMenu;

// The word list: wordCount words, 41 to an element of wordLines, each word
// followed by one space, so word k of an element starts at 5 x k.
extern double wordCount;
extern StringArray wordLines;
constexpr int kWordsPerLine = 41;
extern BasicString lineBuffer;  // lines that are read and not used

// The round. Every word has kWordLength letters.
constexpr int kWordLength = 4;
extern BasicString hiddenWord;
extern NumberArray wordLetters;   // 4 letter numbers 1..26 (a = 1)
extern NumberArray guessLetters;  // 4 letter numbers, 0 where none typed
extern NumberArray markers;       // 4 markers: 0 none, 1 yellow, 2 blue
extern double newWordFlag;        // set by the menu's new-word entry
extern double quitFlag;           // set by the menu's quit entry
extern double holdCounter;        // frames a direction key is held, 0..30
extern double menuLatch;          // 1 until the menu sees every key up
extern double selectLatch;        // 1 while select is held after it acted
extern double guessesLeft;        // 7..1, the one being typed included
extern double cursorColumn;       // 0..13; 13 holds delete and enter
extern double cursorRow;          // 0..1
extern double lettersTyped;       // 0..4
extern double blueCount;          // letters of the last guess in place
extern double yellowCount;        // letters of the last guess in the word
extern double winPhase;           // 0..7, the won board's pulse

// The menu.
extern double menuEntry;           // highlighted entry 1..5
extern double volumeChanged;       // 1 once the volume moved while open
extern double saveSettings;        // 1 in a frame that rewrites the settings
extern double menuSelectPressed;   // select held at the end of the frame
extern double menuKeyPressed;      // menu key held at the end of the frame
