/*
 * Loads pictures and sounds into numbered slots, naming each file by joining a media folder with
 * the file name, and plays sounds scaled by the volume setting. Board pictures fill slots 0..14,
 * big letters 15..40, small letters 41..66 and screens 68..72. Slot 67 is left for the board's
 * render target. Sounds take slots from 0 in table order, and those slot numbers must match the
 * constants in game_media.h.
 */
#include "game/game_media.h"

#include "devices/sound_commands.h"
#include "game/game_globals.h"
#include "gfx2d/image_load_commands.h"
#include "runtime/concat.h"

namespace {

struct NamedSlot {
  double slot;
  const char* name;
};

// These slot numbers must agree with the sprite constants in game_media.h, which the drawing code
// uses.
const NamedSlot kBoardPictures[] = {
    {0.0, "background.png"},   {1.0, "bluebig.png"},     {2.0, "bluesmall.png"},    {3.0, "menubutton1.png"},
    {4.0, "menubutton2.png"},  {5.0, "menubutton3.png"}, {6.0, "menubutton4.png"},  {7.0, "menubutton5.png"},
    {8.0, "plank.png"},        {9.0, "tileback.png"},    {10.0, "typerect.png"},    {11.0, "typesquare.png"},
    {12.0, "volumebar.png"},   {13.0, "yellowbig.png"},  {14.0, "yellowsmall.png"},
};

const NamedSlot kScreenPictures[] = {
    {68.0, "plainback.png"}, {69.0, "emptysquares.png"}, {70.0, "menubkg.png"},
    {71.0, "menuinst.png"},  {72.0, "introscreen.png"},
};

struct NamedSound {
  const char* name;
  double third;
};

// In slot order from 0.
const NamedSound kSounds[] = {
    {"tick.wav", 3.0},   {"type.wav", 3.0}, {"click.wav", 3.0}, {"letter.wav", 3.0},
    {"bell.wav", 1.0},   {"win.wav", 1.0},  {"lose.wav", 1.0},  {"miss.wav", 1.0},
    {"tintick.wav", 3.0}, {"plankout.wav", 3.0}, {"smalltap.wav", 3.0},
};

void LoadPicture(const char* folder, const char* file, double slot) {
  BasicString name = Concat(folder, file);
  LOADSPRITE(name, slot);
}

void LoadImages(const NamedSlot* pictures, int count) {
  for (int i = 0; i < count; ++i) LoadPicture("media/images/", pictures[i].name, pictures[i].slot);
}

// Letters a..z of one folder into the slots the letters are drawn from.
void LoadLetters(const char* folder, double (*slotOf)(double letter)) {
  // The first character of the name is overwritten for each letter: letter 1 gives "a.png" and
  // letter 26 gives "z.png".
  char file[] = "a.png";
  for (int letter = 1; letter <= 26; ++letter) {
    file[0] = static_cast<char>('a' + letter - 1);
    // For example, big 'a' goes to slot 15 and small 'a' to slot 41.
    LoadPicture(folder, file, slotOf(letter));
  }
}

}  // namespace

void LoadPictures() {
  LoadImages(kBoardPictures, sizeof kBoardPictures / sizeof kBoardPictures[0]);
  LoadLetters("media/alphabig/", BigLetterSprite);
  LoadLetters("media/alphasmall/", SmallLetterSprite);
  LoadImages(kScreenPictures, sizeof kScreenPictures / sizeof kScreenPictures[0]);
}

void LoadSounds() {
  // The slot counts up with the table, so "tick.wav" lands in 0 (kTickSound) and "smalltap.wav" in
  // 10 (kSmallTapSound).
  double slot = 0.0;
  for (const NamedSound& sound : kSounds) {
    BasicString name = Concat("media/sounds/", sound.name);
    SOUNDLOAD(name, slot, sound.third);
    slot = slot + 1.0;
  }
}

// Volume 20 plays at 1.0 and volume 10 at 0.5.
void PlayGameSound(double slot) { SOUNDSTART(slot, 0.0, soundVolume / kLoudestVolume); }
