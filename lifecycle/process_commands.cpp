/*
 * Gives the program its command line and prints debug text. It also runs shell commands with the
 * screen's presenting switched off while they run.
 */
#include "lifecycle/process_commands.h"

#include <cstdio>
#include <cstdlib>

#include "gfx2d/open_gl_velloris.h"
#include "runtime/runtime_state.h"

BasicString LAUNCHARGS_S() { return gRuntime.commandLine; }

double SHELLRUN(BasicString& command, double wait, double, double& status) {
  OpenGLVelloris* screen = gRuntime.screen;
  const bool presenting = screen != nullptr && screen->displayFlag != 0;
  if (screen != nullptr) screen->ClearDisplayFlag();
  // The caller's string keeps the appended " &", so passing the same string again with wait 0
  // appends it a second time.
  if (wait == 0.0) command.AppendCStr(" &");
  // What the program printed comes before what the command prints.
  std::fflush(stdout);
  status = static_cast<double>(std::system(command.CStr()));
  // Presenting is switched back on only if it was on before.
  if (presenting) screen->SetDisplayFlag();
  return 1.0;
}

void DebugPrint(const char* text) {
  if (gRuntime.debugLineFlag != 0) {
    BasicString line(text);
    line.AppendCStr("\n");
    line.Print();
  } else {
    std::puts(text);
  }
}
