// Every runtime error leaves through the exit path, also one raised before
// start-up (while main joins the command line, or in the program's first
// lines): the exit path is installed while the globals are built, before
// main runs. The way out it replaces is a plain pointer, set before any
// global is built, so the order in which the libraries' globals are built
// does not matter.
//
// Nothing refers to this object, so a linker would leave it out of the
// static library's users; the library asks the linker for the symbol below
// on behalf of every program linked with it (lifecycle/CMakeLists.txt).
#include "lifecycle/exit_path.h"

extern "C" const bool morvane_exit_path_installed = (InstallExitPath(), true);
