/*
 * Joins all of argv, the program name included, into the runtime's command line with a space after
 * each, then starts the program.
 */
#include "game/program_entry.h"
#include "runtime/runtime_state.h"

int main(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) {
    gRuntime.commandLine.AppendCStr(argv[i]);
    gRuntime.commandLine.AppendCStr(" ");
  }
  ProgramEntry(gRuntime.commandLine.CStr());
  return 0;
}
