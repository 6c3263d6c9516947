// Start-up installs the exit path as the way out of the runtime's errors.
// Tests that run commands without starting the runtime, and expect an
// error to end the program through the exit path, link this file: it
// installs the exit path as start-up would, before any test runs.
#include "lifecycle/exit_path.h"

namespace {

const bool gExitPathInstalled = (InstallExitPath(), true);

}  // namespace
