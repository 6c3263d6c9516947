// Start-up as the out-of-memory probes run it: the runtime with the
// debug-line flag set, so that the exit path reports the error code, the
// given directory as the current one, and an INI value stored before
// memory runs out (what out_of_memory_runs.h expects on disk).
#pragma once

#include <unistd.h>

#include "lifecycle/startup.h"
#include "runtime/ini_commands.h"
#include "runtime/runtime_state.h"

// False when the directory cannot be entered.
inline bool StartProbeWithStoredIni(const char* directory, const char* iniFile) {
  gRuntime.debugLineFlag = 1;
  gRuntime.width = 320;
  gRuntime.height = 240;
  gRuntime.frameRate = 30;
  RuntimeStartup("probe");
  if (chdir(directory) != 0) return false;
  INIUSE(iniFile);
  INISTOREVALUE("probe", "key", "stored before running out");
  return true;
}
