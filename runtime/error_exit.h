// How the runtime's floor ends the program on an error: the error
// bookkeeping, the flushes that must run before the program leaves, and
// the way out itself, which the program's lifecycle installs before main
// (the floor knows nothing of the subsystems the exit path shuts down).
#pragma once

// Error codes that end the program.
constexpr double kErrorNone = 0.0;
constexpr double kErrorFile = 3.0;
constexpr double kErrorChannelOrMemory = 7.0;
constexpr double kErrorIndex = 9.0;
constexpr double kErrorOutOfData = 20.0;

void SetErrorCode(double code);
// Stores the code and leaves through the installed way out.
[[noreturn]] void FailWithError(double code);
// Reports "Out of memory" and ends the program with error 7 when a block
// cannot be allocated.
[[noreturn]] void AllocationFailed();

// The way out that FailWithError takes once the code is stored; it must
// not return. Until one is installed the process simply exits with 0.
using ErrorExit = void (*)();
void InstallErrorExit(ErrorExit leave);

// Everything the program has written must be on disk before the exit path
// changes directory or replaces the process; writers with buffers of their
// own register a flush here.
void RegisterExitFlush(void (*flush)());
// Runs each registered flush once, in the order registered, then flushes
// the standard streams; all under the lock of the objects the flushes
// write out (runtime/flushed_objects.h). A flush that fails (runs out of
// memory) is given up and the others still run. A call made while a run is
// under way (an error raised inside a flush, or LAUNCHPROGRAM called by
// one, brought the program back here) does not start it again: it carries
// the run on after that flush, and no later call starts it again until the
// call that started it comes back.
void FlushEverything();
