// A program on the stand-in ends at once when nothing can give it the
// pad's buttons. Tests that start the runtime or open the pad without
// playing it name this pad script, which holds no button for longer than
// any test runs.
#pragma once

#include <string>

#include "tests/support/subprocess.h"

// Writes the script into the directory; its path.
inline std::string WriteIdlePadScript(const TemporaryDirectory& directory) {
  return directory.WriteFile("idle-pad.txt", "1000000000 -\n");
}
