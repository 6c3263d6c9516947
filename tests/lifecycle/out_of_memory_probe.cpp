// A program for the tests of running out of memory inside a command:
//   out_of_memory_probe DIRECTORY INI_FILE COMMAND NAME N [thread]
// It starts the runtime with the debug-line flag set, changes into
// DIRECTORY, stores an INI value in INI_FILE and runs COMMAND (LOADSPRITE,
// SOUNDLOAD or INIUSE) on NAME with its N-th allocation failing, on the
// main thread or on a thread of its own. When the command comes back it
// says whether that allocation came, and the program ends.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "devices/sound_commands.h"
#include "gfx2d/image_load_commands.h"
#include "lifecycle/exit_path.h"
#include "runtime/ini_commands.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/out_of_memory_probe_start.h"

namespace {

using Command = void (*)(BasicString& name);

const std::map<std::string, Command> kCommands = {
    {"LOADSPRITE", [](BasicString& name) { LOADSPRITE(name, 1.0); }},
    {"SOUNDLOAD", [](BasicString& name) { SOUNDLOAD(name, 1.0, 0.0); }},
    {"INIUSE", [](BasicString& name) { INIUSE(name); }},
};

void RunRunningOut(Command command, BasicString& name, size_t n) {
  const FailingAllocation failing(n, Shortage::kMomentary);
  command(name);
  std::puts(failing.Happened() ? "the command came back" : "the command needed fewer allocations");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || kCommands.count(argv[3]) == 0) return 2;
  if (!StartProbeWithStoredIni(argv[1], argv[2])) return 2;

  const Command command = kCommands.at(argv[3]);
  BasicString name(argv[4]);
  const size_t n = std::strtoull(argv[5], nullptr, 10);
  if (argc > 6) {
    std::thread([&] { RunRunningOut(command, name, n); }).join();
  } else {
    RunRunningOut(command, name, n);
  }
  ENDPROGRAM();
}
