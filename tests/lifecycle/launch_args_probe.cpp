// Stands in for the generated entry behind the program's own main: it
// prints the command line as LAUNCHARGS$ gives it, between brackets.
#include <cstdio>

#include "game/program_entry.h"
#include "lifecycle/process_commands.h"

int ProgramEntry(const char*) {
  std::printf("[%s]\n", LAUNCHARGS_S().CStr());
  return 0;
}
