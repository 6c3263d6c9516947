// Stands in for the generated entry behind the program's own main, for the
// tests of errors raised before the program's main part runs. The command
// line's second word names what it does:
//   index FILE  sets the debug-line flag, stores an INI value for FILE and
//               reads element 5 of an array of 2 elements, all before
//               start-up;
//   startup     sets the debug-line flag and starts the runtime with no
//               room for the screen object;
//   exhausted   sets the debug-line flag, lets no allocation by a throwing
//               operator new succeed any more, and reads element 5 of an
//               array of 2 elements.
// REFUSE_ALLOCATIONS_FROM=BYTES refuses every allocation of at least BYTES
// from before main on, so that main itself runs out of memory while it
// joins a long command line.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/program_entry.h"
#include "gfx2d/open_gl_velloris.h"
#include "lifecycle/startup.h"
#include "runtime/arrays.h"
#include "runtime/ini_commands.h"
#include "runtime/runtime_state.h"
#include "tests/support/failing_allocation.h"

namespace {

const bool gRefusalRead = [] {
  const char* bytes = std::getenv("REFUSE_ALLOCATIONS_FROM");
  if (bytes != nullptr) RefuseAllocationsFrom(std::strtoull(bytes, nullptr, 10));
  return true;
}();

std::vector<std::string> Words(const char* text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

void StoreThenIndexPastTheEnd(const std::string& iniFile) {
  gRuntime.debugLineFlag = 1;
  INIUSE(iniFile.c_str());
  INISTOREVALUE("probe", "key", "stored before start-up");
  NumberArray two;
  two.Dim(2.0);
  std::printf("element 5: %g\n", *two.ElementAt(5));
}

void StartWithoutRoomForTheScreen() {
  gRuntime.debugLineFlag = 1;
  gRuntime.width = 320;
  gRuntime.height = 240;
  gRuntime.frameRate = 30;
  RefuseAllocationsFrom(sizeof(OpenGLVelloris));
  RuntimeStartup("probe");
  std::puts("started");
}

void IndexPastTheEndWithMemoryExhausted() {
  gRuntime.debugLineFlag = 1;
  NumberArray two;
  two.Dim(2.0);
  const FailingAllocation exhausted(1);
  std::printf("element 5: %g\n", *two.ElementAt(5));
  std::puts("back in the program");
}

}  // namespace

int ProgramEntry(const char* commandLine) {
  const std::vector<std::string> words = Words(commandLine);
  const std::string mode = words.size() > 1 ? words[1] : "";
  if (mode == "index" && words.size() > 2) StoreThenIndexPastTheEnd(words[2]);
  if (mode == "startup") StartWithoutRoomForTheScreen();
  if (mode == "exhausted") IndexPastTheEndWithMemoryExhausted();
  return 0;
}
