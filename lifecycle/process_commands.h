// The commands that reach the process around the program: its command
// line, the shell, and the debug print.
#pragma once

#include "runtime/basic_string.h"

// A copy of the command line: every argument, the program's path first,
// followed by one space.
BasicString LAUNCHARGS_S();
// Runs command through the shell, in the background (" &" is appended to
// the caller's string) when wait is 0; status receives the shell's wait
// status. The screen is not presented while the command runs. Returns 1.
double SHELLRUN(BasicString& command, double wait, double unused, double& status);
// Prints text and a line end on standard output.
void DebugPrint(const char* text);
