// The game's own entry with a main program whose round loop reports every
// round that hands control back to it: a new word chosen in the menu must
// leave the abandoned round, not start the next one inside it.
#include <cstdio>

#include "game/game_start.h"
#include "game/program_entry.h"
#include "game/round.h"

void GameMain() {
  LoadGame();
  ShowIntro();
  for (;;) {
    PlayRound();
    std::puts("round left");
    std::fflush(stdout);
  }
}
