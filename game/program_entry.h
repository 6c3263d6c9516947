#pragma once

// The generated entry: stores the project settings, starts the runtime,
// runs the game and leaves through the exit path.
int ProgramEntry(const char* commandLine);
// The game's main program.
void GameMain();
