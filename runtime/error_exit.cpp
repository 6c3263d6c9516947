#include "runtime/error_exit.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/runtime_state.h"

namespace {

ErrorExit gErrorExit = nullptr;

std::vector<void (*)()>& ExitFlushes() {
  static std::vector<void (*)()> flushes;
  return flushes;
}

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
  for (void (*flush)() : ExitFlushes()) flush();
  std::fflush(nullptr);
}
