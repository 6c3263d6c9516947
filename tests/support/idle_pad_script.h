// A program on the stand-in ends at once when nothing can give it the
// pad's buttons. Tests that start the runtime or open the pad without
// playing it name this pad script, which holds no button for longer than
// any test runs.
#pragma once

#include <string>
#include <vector>

#include "tests/support/subprocess.h"

// Writes the script into the directory; its path.
inline std::string WriteIdlePadScript(const TemporaryDirectory& directory) {
  return directory.WriteFile("idle-pad.txt", "1000000000 -\n");
}

// The settings (for RunProcess) of a child that starts the runtime with
// the directory as the handheld's root and the idle pad script, then the
// further settings given.
inline std::vector<std::string> IdleRuntimeSettings(const TemporaryDirectory& root,
                                                    std::vector<std::string> further = {}) {
  std::vector<std::string> settings = {"GP2X_ROOT=" + root.Path(), "GP2X_PAD_SCRIPT=" + WriteIdlePadScript(root)};
  settings.insert(settings.end(), further.begin(), further.end());
  return settings;
}
