#include "game/frame_prologue.h"

#include "devices/key_commands.h"
#include "game/game_globals.h"
#include "game/menu_card.h"
#include "runtime/exit_path.h"

bool KeyHeld(double code) { return SCANCODESTATE(code) != 0.0; }

RoundFlow FramePrologue(HoldRelease release) {
  menuLatch = 1.0;
  if (release == HoldRelease::kOnMenuKeyUp && !KeyHeld(keyMenu)) holdCounter = 0.0;
  if (holdCounter == 0.0) menucard();
  if (newWordFlag == 1.0) return RoundFlow::kNewWord;
  if (quitFlag == 1.0) ENDPROGRAM();
  return RoundFlow::kGoOn;
}
