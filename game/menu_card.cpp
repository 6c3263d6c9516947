/*
 * Runs the in-game menu as its own frame loop: each pass moves the highlight, adjusts the volume,
 * draws the menu, then checks the select and menu keys. menuLatch makes each key act once per
 * press: every action sets it, and only a frame with no game key held clears it. When the volume
 * changed, leaving through continue, new word, quit or the menu key writes the settings first. The
 * choice reaches the round through newWordFlag, quitFlag or holdCounter.
 */
#include "game/menu_card.h"

#include "game/game_globals.h"
#include "game/game_media.h"
#include "game/key_state.h"
#include "game/settings_file.h"
#include "gfx2d/sprite_commands.h"
#include "lifecycle/show_frame.h"
#include "platform/number_convert.h"

namespace {

constexpr double kContinueEntry = 1.0;
constexpr double kNewWordEntry = 2.0;
constexpr double kQuitEntry = 3.0;
constexpr double kInstructionsEntry = 4.0;
constexpr double kVolumeEntry = 5.0;
// The top of the highlight for each entry. Entry n uses element n - 1, so the clamps in
// MoveHighlight keep the index in 0..4.
constexpr double kEntryTops[] = {25.0, 50.0, 76.0, 113.0, 139.0};

// Up and down move the highlight by one entry per press.
void MoveHighlight() {
  if (KeyHeld(keyUp) && menuLatch == 0.0 && menuEntry > kContinueEntry) {
    PlayGameSound(kClickSound);
    menuEntry = menuEntry - 1.0;
    menuLatch = 1.0;
  }
  if (KeyHeld(keyDown) && menuLatch == 0.0 && menuEntry < kVolumeEntry) {
    PlayGameSound(kClickSound);
    menuEntry = menuEntry + 1.0;
    menuLatch = 1.0;
  }
  if (menuEntry < kContinueEntry) menuEntry = kContinueEntry;
  if (menuEntry > kVolumeEntry) menuEntry = kVolumeEntry;
}

// On the volume entry, right and left change the volume by one per press.
void ChangeVolume() {
  if (menuEntry == kVolumeEntry && KeyHeld(keyRight) && menuLatch == 0.0 && soundVolume < kLoudestVolume) {
    volumeChanged = 1.0;
    soundVolume = soundVolume + 1.0;
    PlayGameSound(kTickSound);
    menuLatch = 1.0;
  }
  if (menuEntry == kVolumeEntry && KeyHeld(keyLeft) && menuLatch == 0.0 && soundVolume > 0.0) {
    volumeChanged = 1.0;
    soundVolume = soundVolume - 1.0;
    PlayGameSound(kTickSound);
    menuLatch = 1.0;
  }
  if (soundVolume < 0.0) soundVolume = 0.0;
  if (soundVolume > kLoudestVolume) soundVolume = kLoudestVolume;
}

void DrawMenu() {
  STAMPSPRITE(kMenuBackSprite, 0.0, 0.0);
  STAMPSPRITE(MenuButtonSprite(menuEntry), 23.0, kEntryTops[ToInt32(menuEntry) - 1]);
  // The bar moves 6 pixels per volume step: it is at 98 for volume 0 and at 218 for volume 20.
  STAMPSPRITE(kVolumeBarSprite, 6.0 * soundVolume + 98.0, 165.0);
  SHOWFRAME();
}

// The instructions screen, until the menu key is pressed.
void ShowInstructions() {
  PlayGameSound(kTypeSound);
  do {
    STAMPSPRITE(kInstructionsSprite, 0.0, 0.0);
    SHOWFRAME();
  } while (!KeyHeld(keyMenu));
  PlayGameSound(kTypeSound);
  // Setting the latch keeps the menu-key press that leaves the instructions from also closing the
  // menu on the next pass.
  menuLatch = 1.0;
}

}  // namespace

void menucard() {
  if (!KeyHeld(keyMenu) || holdCounter > 0.0) return;
  PlayGameSound(kTypeSound);
  menuEntry = kContinueEntry;
  // With selectLatch set, a select press still held when the menu closes types nothing until it is
  // released.
  selectLatch = 1.0;
  volumeChanged = 0.0;
  for (;;) {
    MoveHighlight();
    if (!AnyGameKeyHeld()) menuLatch = 0.0;
    ChangeVolume();
    DrawMenu();
    menuSelectPressed = KeyHeld(keySelect) ? 1.0 : 0.0;
    menuKeyPressed = KeyHeld(keyMenu) ? 1.0 : 0.0;
    saveSettings = 0.0;
    const bool entryLeavesMenu = menuEntry == kContinueEntry || menuEntry == kNewWordEntry || menuEntry == kQuitEntry;
    // Choosing the instructions does not save; the volume is written only on the way out of the
    // menu.
    if (menuSelectPressed == 1.0 && entryLeavesMenu && volumeChanged == 1.0) saveSettings = 1.0;
    if (menuKeyPressed == 1.0 && menuLatch == 0.0 && volumeChanged == 1.0) saveSettings = 1.0;
    if (saveSettings == 1.0) WriteSettingsFile();
    if (menuSelectPressed == 1.0 && menuEntry == kContinueEntry) {
      PlayGameSound(kTypeSound);
      return;
    }
    if (menuSelectPressed == 1.0 && menuEntry == kNewWordEntry) {
      PlayGameSound(kTypeSound);
      newWordFlag = 1.0;
      return;
    }
    if (menuSelectPressed == 1.0 && menuEntry == kQuitEntry) {
      PlayGameSound(kTypeSound);
      quitFlag = 1.0;
      return;
    }
    if (menuKeyPressed == 1.0 && menuLatch == 0.0) {
      PlayGameSound(kTypeSound);
      // While holdCounter is above zero, menucard returns at once, so the same press does not
      // reopen the menu.
      holdCounter = 1.0;
      return;
    }
    if (menuSelectPressed == 1.0 && menuEntry == kInstructionsEntry) ShowInstructions();
  }
}
