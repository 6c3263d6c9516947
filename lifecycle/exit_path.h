// The one way out of the program: shutting the runtime down and handing
// the handheld over to its menu program.
#pragma once

#include "runtime/basic_string.h"
#include "runtime/error_exit.h"

// Makes ExitToMenu the way out of the runtime's errors (FailWithError);
// every program linked with this library does so before main
// (exit_path_installer.cpp).
void InstallExitPath();

// Releases the objects start-up created; harmless to run again.
void RuntimeShutdown();
// Runs the exit path and ends the process with status 0. An error raised
// while it runs, or once the process is on its way out, ends the process
// at once, after what the exit path has not yet begun (exit_path.cpp).
[[noreturn]] void ExitToMenu();
// The exit handler form of ExitToMenu: it does the same, but ends by
// returning, since the process is already on its way out.
void ExitToMenuAtExit();

[[noreturn]] void ENDPROGRAM();
[[noreturn]] void LAUNCHPROGRAM(const BasicString& path);
