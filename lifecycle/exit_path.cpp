#include "lifecycle/exit_path.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "lifecycle/exit_steps.h"
#include "runtime/flushed_objects.h"
#include "runtime/uncaught_allocation_failure.h"

namespace {

// One pass of the exit path goes through these steps in order. The step
// under way is kept, so that an error raised while a pass runs, or once
// the process is on its way out, never starts the exit path again: the
// process then ends at once, after what the pass has not yet begun. A
// thread that enters the exit path first gives up its holds on the objects
// the flushes write out, whichever thread runs them.
enum ExitStep : int { kNoPassYet, kShutdown, kReport, kFlushes, kHandOver, kPassEnded };

// What each step does, by ExitStep.
void (*const kStepActions[])() = {nullptr, RuntimeShutdown, ReportEndOnLine, FlushAndKeepTheFlushedObjects,
                                  HandOverToMenu};

std::atomic<int> gStep{kNoPassYet};
// The thread that runs the pass under way.
std::atomic<pid_t> gPassThread{0};

// The runtime's objects belong to the main thread, which runs the program.
bool OnMainThread() { return gettid() == getpid(); }

// A pass on another thread (one that ran out of memory or raised an error)
// leaves the runtime's objects alone: the program may be using them that
// very moment. It starts with the report; the flushes wait until the
// program is done with the objects they write out, and keep them.
int FirstStep() { return OnMainThread() ? kShutdown : kReport; }

// Runs one step; a step that fails on its way (memory has run out) is
// given up, and the pass goes on.
void Attempt(int step) noexcept {
  try {
    kStepActions[step]();
  } catch (...) {
    // Given up; the steps after it still run.
  }
}

[[noreturn]] void EndAtOnce() {
  std::fflush(nullptr);
  _exit(0);
}

// Another thread carries the end on.
[[noreturn]] void WaitForTheEnd() {
  for (;;) pause();
}

// Runs the pass from step, which this thread holds, to its end. When
// another thread took the pass over meanwhile, this one leaves the end to
// it.
void RunPassFrom(int step) noexcept {
  gPassThread = gettid();
  for (; step < kPassEnded; ++step) {
    Attempt(step);
    int held = step;
    if (!gStep.compare_exchange_strong(held, step + 1)) WaitForTheEnd();
  }
}

// Starts a pass when the step is `from`: before the first pass, or (the
// exit handler's pass) after one ended.
bool StartPass(int from) { return gStep.compare_exchange_strong(from, FirstStep()); }

// An error raised while a pass runs, or once it has ended. On the thread
// that runs the pass, the pass carries on after the step that raised it,
// but a run of the flushes carries on after the flush that raised it.
// Another thread takes the pass over only while the runtime is being shut
// down, which may wait on that very thread (the network's worker); else it
// leaves the end to the pass.
[[noreturn]] void CarryOnAndEndAtOnce() {
  int step = gStep;
  const bool ownPass = gPassThread == gettid();
  if (step == kPassEnded) EndAtOnce();
  if (ownPass && step == kFlushes) {
    RunPassFrom(kFlushes);
    EndAtOnce();
  }
  if (!ownPass && step != kShutdown) WaitForTheEnd();
  if (!gStep.compare_exchange_strong(step, step + 1)) WaitForTheEnd();
  RunPassFrom(step + 1);
  EndAtOnce();
}

// After a whole pass. On a thread other than the main one, which may still
// be running the program, no global may be destroyed under it.
[[noreturn]] void EndProcess() {
  if (!OnMainThread()) EndAtOnce();
  std::exit(0);
}

}  // namespace

void InstallExitPath() {
  InstallErrorExit(ExitToMenu);
  EndUncaughtAllocationFailuresAsErrors();
}

void ExitToMenu() {
  GiveUpFlushedObjects();
  if (!StartPass(kNoPassYet)) CarryOnAndEndAtOnce();
  RunPassFrom(FirstStep());
  EndProcess();
}

void ExitToMenuAtExit() {
  GiveUpFlushedObjects();
  if (!StartPass(kPassEnded) && !StartPass(kNoPassYet)) CarryOnAndEndAtOnce();
  RunPassFrom(FirstStep());
}

void ENDPROGRAM() { FailWithError(kErrorNone); }

void LAUNCHPROGRAM(const BasicString& path) {
  RuntimeShutdown();
  FlushEverything();
  execl(path.CStr(), path.CStr(), static_cast<char*>(nullptr));
  std::printf("failed to call: %s\n", path.CStr());
  ENDPROGRAM();
}
