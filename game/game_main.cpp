/*
 * Loads the game, shows the intro once, then plays rounds in a loop that never returns.
 */
#include "game/game_start.h"
#include "game/program_entry.h"
#include "game/round.h"

void GameMain() {
  LoadGame();
  ShowIntro();
  for (;;) PlayRound();
}
