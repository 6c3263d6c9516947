// The game with a round loop that reports every round that hands control
// back to it: a new word chosen in the menu must leave the abandoned
// round, not start the next one inside it.
#include <cstdio>

#include "game/game_start.h"
#include "game/round.h"
#include "runtime/runtime_state.h"
#include "runtime/startup.h"

int main() {
  gRuntime.width = 320;
  gRuntime.height = 240;
  gRuntime.windowFlag = 1;
  gRuntime.frameRate = 30;
  RuntimeStartup("Tilvaro");
  LoadGame();
  ShowIntro();
  for (;;) {
    PlayRound();
    std::puts("round left");
    std::fflush(stdout);
  }
}
