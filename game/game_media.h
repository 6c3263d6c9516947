// The game's pictures and sounds: the slots they are loaded into and the
// loading itself.
#pragma once

// Sprite slots.
constexpr double kBackgroundSprite = 0.0;     // board background with the alphabet
constexpr double kPlankSprite = 8.0;
constexpr double kTileBackSprite = 9.0;       // empty letter tile
constexpr double kTypeRectSprite = 10.0;      // cursor on delete and enter
constexpr double kTypeSquareSprite = 11.0;    // cursor on a letter
constexpr double kVolumeBarSprite = 12.0;
constexpr double kBoardSprite = 67.0;         // the picture of render target 0
constexpr double kPlainBackSprite = 68.0;     // cover over a revealed letter
constexpr double kEmptySquaresSprite = 69.0;  // backdrop of the winning word
constexpr double kMenuBackSprite = 70.0;
constexpr double kInstructionsSprite = 71.0;
constexpr double kIntroSprite = 72.0;

// Highlighted menu entry e = 1..5.
inline double MenuButtonSprite(double entry) { return 2.0 + entry; }
// Letter n = 1..26 (a = 1).
inline double BigLetterSprite(double letter) { return 14.0 + letter; }
inline double SmallLetterSprite(double letter) { return 40.0 + letter; }
// Marker m: 1 yellow, 2 blue.
inline double BigMarkerSprite(double marker) { return 25.0 - 12.0 * marker; }
inline double SmallMarkerSprite(double marker) { return 26.0 - 12.0 * marker; }

// The render target that composes the board picture.
constexpr double kBoardTarget = 0.0;

// Sound slots.
constexpr double kTickSound = 0.0;      // the volume changed
constexpr double kTypeSound = 1.0;      // the menu opens, an entry is chosen
constexpr double kClickSound = 2.0;     // the menu's highlight moves
constexpr double kLetterSound = 3.0;    // a letter typed or deleted, a guess entered
constexpr double kBellSound = 4.0;      // a round starts; a guess earns a marker
constexpr double kWinSound = 5.0;
constexpr double kLoseSound = 6.0;
constexpr double kMissSound = 7.0;      // a guess earns no marker
constexpr double kTinTickSound = 8.0;   // a guess moves onto its plank
constexpr double kPlankOutSound = 9.0;  // a plank slides out
constexpr double kSmallTapSound = 10.0; // the cursor moves

// Loads the 72 pictures into their slots.
void LoadPictures();
void LoadSounds();
// Plays a sound slot at the game's volume.
void PlayGameSound(double slot);
