/*
 * On each frame, sets menuLatch, can end a key hold when the menu key is up, and runs menucard
 * only when no hold is counting. It then checks the new-word flag before the quit flag.
 */
#include "game/frame_prologue.h"

#include "game/game_globals.h"
#include "game/key_state.h"
#include "game/menu_card.h"
#include "lifecycle/exit_path.h"

RoundFlow FramePrologue(HoldRelease release) {
  menuLatch = 1.0;
  if (release == HoldRelease::kOnMenuKeyUp && !KeyHeld(keyMenu)) holdCounter = 0.0;
  if (holdCounter == 0.0) menucard();
  if (newWordFlag == 1.0) return RoundFlow::kNewWord;
  if (quitFlag == 1.0) ENDPROGRAM();
  return RoundFlow::kGoOn;
}
