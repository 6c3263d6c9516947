// A program that carries an archive once the tests append one to a copy of
// it: it starts the runtime, resolves each argument as a data file and
// prints what it found, then leaves through the exit path. With
// FAILING_ALLOCATION=N in its environment the N-th allocation of the
// lookups fails, and once they come back it says whether that one came.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "lifecycle/exit_path.h"
#include "lifecycle/startup.h"
#include "runtime/archive_source.h"
#include "runtime/runtime_state.h"
#include "tests/support/failing_allocation.h"

int main(int argc, char** argv) {
  // The screen of the generated entry: start-up opens it.
  gRuntime.width = 320;
  gRuntime.height = 240;
  gRuntime.frameRate = 30;
  RuntimeStartup("probe");
  std::optional<FailingAllocation> failing;
  if (const char* n = std::getenv("FAILING_ALLOCATION")) failing.emplace(std::strtoull(n, nullptr, 10), Shortage::kMomentary);
  for (int i = 1; i < argc; ++i) {
    std::string path;
    if (ResolveDataFile(*gRuntime.dataSource, argv[i], path) == 0) continue;
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    std::printf("found %s at %s: %s\n", argv[i], path.c_str(), content.str().c_str());
  }
  if (failing) std::puts(failing->Happened() ? "the lookups came back" : "the lookups needed fewer allocations");
  failing.reset();
  ExitToMenu();
}
