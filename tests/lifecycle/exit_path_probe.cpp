// A small program for the exit-path tests: it starts the runtime and then
// leaves in the way its first argument names.
#include <cstdio>
#include <cstring>

#include "lifecycle/exit_path.h"
#include "lifecycle/startup.h"
#include "runtime/runtime_state.h"

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "end";
  gRuntime.debugLineFlag = std::strcmp(mode, "error") == 0 ? 1 : 0;
  // The screen of the generated entry: start-up opens it.
  gRuntime.width = 320;
  gRuntime.height = 240;
  gRuntime.frameRate = 30;
  RuntimeStartup("probe");
  if (std::strcmp(mode, "error") == 0) {
    SetSourcePosition(3, 12);
    FailWithError(kErrorIndex);
  }
  if (std::strcmp(mode, "launch") == 0) LAUNCHPROGRAM(BasicString(argc > 2 ? argv[2] : ""));
  if (std::strcmp(mode, "unflushed") == 0 && argc > 2) {
    // Left open and unflushed: the exit path must flush it before it hands
    // the handheld over.
    std::FILE* file = std::fopen(argv[2], "w");
    if (file != nullptr) std::fputs("written before exit", file);
  }
  if (std::strcmp(mode, "return") == 0) return 0;
  ExitToMenu();
}
