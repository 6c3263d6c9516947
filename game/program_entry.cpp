/*
 * Stores the command line, a 320 x 240 size, a frame rate of 30 and the other start values in the
 * runtime state, starts the runtime, then runs GameMain and ExitToMenu.
 */
#include "game/program_entry.h"

#include "lifecycle/exit_path.h"
#include "lifecycle/startup.h"
#include "runtime/runtime_state.h"

int ProgramEntry(const char* commandLine) {
  gRuntime.commandLine.AssignCStr(commandLine);
  gRuntime.width = 320;
  gRuntime.height = 240;
  gRuntime.windowFlag = 1;
  gRuntime.frameRate = 30;
  gRuntime.debugLineFlag = 0;
  RuntimeStartup("Tilvaro");
  gRuntime.currentLine = 0.0;
  gRuntime.errorLine = 0.0;
  gRuntime.errorCode = 0.0;
  GameMain();
  ExitToMenu();
}
