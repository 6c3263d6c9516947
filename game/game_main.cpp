#include "game/program_entry.h"

void GameMain() {}
