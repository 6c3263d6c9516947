// A small program for the exit-path tests: it starts the runtime and then
// leaves in the way its first argument names. The modes that raise an error
// on the way out first store an INI value in the file named by the second
// argument:
//   flush-error    a flush registered for the way out raises error 9, and
//                  the flush registered after it says when it runs;
//   flush-launch   the same with a flush that launches a program that
//                  cannot be started;
//   late-error     the program leaves, and at the very end of the process
//                  a global object's destructor raises error 9;
//   late-error-unstarted  the same for a program that never starts the
//                  runtime and returns from main.
#include <cstdio>
#include <cstring>

#include "lifecycle/exit_path.h"
#include "lifecycle/startup.h"
#include "runtime/arrays.h"
#include "runtime/ini_commands.h"
#include "runtime/runtime_state.h"

namespace {

void IndexPastTheEnd() {
  NumberArray two;
  two.Dim(2.0);
  std::printf("element 5: %g\n", *two.ElementAt(5));
}

// Built before the runtime's own globals, so destroyed after them.
struct IndexPastTheEndWhenDestroyed {
  bool armed = false;
  ~IndexPastTheEndWhenDestroyed() {
    if (armed) IndexPastTheEnd();
  }
} gLateError;

void LaunchMissingProgram() { LAUNCHPROGRAM(BasicString("/nonexistent/program")); }

void StoreIniValue(const char* iniFile) {
  INIUSE(iniFile);
  INISTOREVALUE("probe", "key", "stored before the error");
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "end";
  const char* argument = argc > 2 ? argv[2] : "";
  gRuntime.debugLineFlag = std::strcmp(mode, "error") == 0 ? 1 : 0;
  // The screen of the generated entry: start-up opens it.
  gRuntime.width = 320;
  gRuntime.height = 240;
  gRuntime.frameRate = 30;
  const bool unstarted = std::strcmp(mode, "late-error-unstarted") == 0;
  if (!unstarted) RuntimeStartup("probe");
  if (std::strcmp(mode, "error") == 0) {
    SetSourcePosition(3, 12);
    FailWithError(kErrorIndex);
  }
  if (std::strcmp(mode, "launch") == 0) LAUNCHPROGRAM(BasicString(argument));
  if (std::strcmp(mode, "unflushed") == 0) {
    // Left open and unflushed: the exit path must flush it before it hands
    // the handheld over.
    std::FILE* file = std::fopen(argument, "w");
    if (file != nullptr) std::fputs("written before exit", file);
  }
  if (std::strcmp(mode, "flush-error") == 0 || std::strcmp(mode, "flush-launch") == 0) {
    StoreIniValue(argument);
    RegisterExitFlush(std::strcmp(mode, "flush-error") == 0 ? IndexPastTheEnd : LaunchMissingProgram);
    RegisterExitFlush([] { std::puts("later flush"); });
  }
  if (std::strcmp(mode, "late-error") == 0 || unstarted) {
    StoreIniValue(argument);
    gLateError.armed = true;
  }
  if (std::strcmp(mode, "return") == 0 || unstarted) return 0;
  ExitToMenu();
}
