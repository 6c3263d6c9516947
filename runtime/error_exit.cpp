#include "runtime/error_exit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/flushed_objects.h"
#include "runtime/never_destroyed.h"
#include "runtime/runtime_state.h"

namespace {

ErrorExit gErrorExit = nullptr;

// Never destroyed: an error raised by a global's destructor at the very end
// of the process may still bring the program to the exit path.
std::vector<void (*)()>& ExitFlushes() {
  static NeverDestroyed<std::vector<void (*)()>> flushes;
  return flushes.Get();
}

// The flush to run next while a run is under way; kNoRun otherwise.
constexpr size_t kNoRun = SIZE_MAX;
size_t gNextFlush = kNoRun;

}  // namespace

void SetErrorCode(double code) {
  gRuntime.errorCode = code;
  gRuntime.errorLine = gRuntime.currentLine;
}

void FailWithError(double code) {
  SetErrorCode(code);
  if (gErrorExit != nullptr) gErrorExit();
  std::exit(0);
}

void AllocationFailed() {
  std::puts("Out of memory");
  FailWithError(kErrorChannelOrMemory);
}

void InstallErrorExit(ErrorExit leave) { gErrorExit = leave; }

void RegisterExitFlush(void (*flush)()) { ExitFlushes().push_back(flush); }

void FlushEverything() {
  const FlushedObjectsLock lock;
  // A call inside the run leaves its end to the call that started it, so
  // that nothing after it starts the run again.
  const bool startsTheRun = gNextFlush == kNoRun;
  if (startsTheRun) gNextFlush = 0;
  const std::vector<void (*)()>& flushes = ExitFlushes();
  while (gNextFlush < flushes.size()) {
    void (*flush)() = flushes[gNextFlush++];
    try {
      flush();
    } catch (...) {
      // Given up; the flushes after it still run.
    }
  }
  if (startsTheRun) gNextFlush = kNoRun;
  std::fflush(nullptr);
}
