// Start-up as a test runs it, in the child of a death test: the handheld's
// root is the directory, the pad plays the idle script, and the screen is
// the generated entry's 320 x 240 at the given frame rate.
#pragma once

#include <cstdlib>

#include "lifecycle/startup.h"
#include "runtime/runtime_state.h"
#include "tests/support/idle_pad_script.h"
#include "tests/support/subprocess.h"

inline void StartRuntimeOnIdlePad(const TemporaryDirectory& root, const char* title, int frameRate) {
  setenv("GP2X_ROOT", root.Path().c_str(), 1);
  setenv("GP2X_PAD_SCRIPT", WriteIdlePadScript(root).c_str(), 1);
  gRuntime.width = 320;
  gRuntime.height = 240;
  gRuntime.frameRate = frameRate;
  RuntimeStartup(title);
}
