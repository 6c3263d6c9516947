// The one way out of the program: error bookkeeping, shutting the runtime
// down and handing the handheld over to its menu program.
#pragma once

#include "runtime/basic_string.h"

// Error codes that end the program.
constexpr double kErrorNone = 0.0;
constexpr double kErrorFile = 3.0;
constexpr double kErrorChannelOrMemory = 7.0;
constexpr double kErrorIndex = 9.0;
constexpr double kErrorOutOfData = 20.0;

void SetErrorCode(double code);
// Stores the code and leaves through ExitToMenu.
[[noreturn]] void FailWithError(double code);
// Ends the program with error 7 when a block cannot be allocated.
[[noreturn]] void AllocationFailed();

// Releases the objects start-up created; harmless to run again.
void RuntimeShutdown();
[[noreturn]] void ExitToMenu();
// The exit handler form of ExitToMenu: it does the same, but ends by
// returning, since the process is already on its way out.
void ExitToMenuAtExit();

// Everything the program has written must be on disk before the exit path
// changes directory or replaces the process; writers with buffers of their
// own register a flush here.
void RegisterExitFlush(void (*flush)());
void FlushEverything();

[[noreturn]] void ENDPROGRAM();
[[noreturn]] void LAUNCHPROGRAM(const BasicString& path);
