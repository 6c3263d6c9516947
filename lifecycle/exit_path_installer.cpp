// Every runtime error leaves through the exit path from the first line of
// main on, also one raised before start-up (while main joins the command
// line, or in the program's first lines), and so does an allocation failure
// that nothing catches: both are installed while the engine's globals are
// built, before main runs. Until then the way out is a plain pointer, null
// before any global is built, so an error simply ends the process with
// status 0.
//
// The promise starts at main: the order in which globals of different
// files are built is not fixed, so a program's own global constructors may
// run before the engine's globals (the INI store, the file channels, this
// installer) are built. They must not call the engine's commands: an INI
// value stored there is never written, and an error raised there ends the
// process without the exit path.
//
// Nothing refers to this object, so a linker would leave it out of the
// static library's users; the library asks the linker for the symbol below
// on behalf of every program linked with it (lifecycle/CMakeLists.txt).
#include "lifecycle/exit_path.h"

extern "C" const bool morvane_exit_path_installed = (InstallExitPath(), true);
