/*
 * LoadGame applies the default settings, then the settings file, loads the media, creates the
 * 320x240 board render target as sprite 67, loads the word list and sizes the three round arrays
 * to four. ShowIntro stamps the intro picture and waits for a key.
 */
#include "game/game_start.h"

#include "game/game_globals.h"
#include "game/game_media.h"
#include "game/settings_file.h"
#include "game/word_list.h"
#include "gfx2d/sprite_commands.h"
#include "gfx2d/target_commands.h"
#include "lifecycle/key_commands.h"
#include "lifecycle/show_frame.h"

void LoadGame() {
  SetDefaultSettings();
  ReadSettingsFile();
  LoadPictures();
  LoadSounds();
  // Slot 67 is not among the loaded pictures; it becomes the picture of render target 0.
  MAKETARGET(kBoardTarget, kBoardSprite, 320.0, 240.0);
  LoadWordList();
  guessLetters.Dim(kWordLength);
  wordLetters.Dim(kWordLength);
  markers.Dim(kWordLength);
}

void ShowIntro() {
  STAMPSPRITE(kIntroSprite, 0.0, 0.0);
  SHOWFRAME();
  WAITFORKEY();
}
