// A program for the tests of running out of memory inside a network
// command:
//   net_out_of_memory_probe DIRECTORY INI_FILE COMMAND N PORT
// It starts the runtime with the debug-line flag set, changes into
// DIRECTORY and stores an INI value in INI_FILE. For a command that needs a
// game it then hosts one on PORT, adds the player 101 and sends it a text;
// the other commands host, join or download on PORT themselves. Then it
// runs COMMAND with its N-th allocation failing (on any thread: the
// session's worker runs beside it). When the command comes back it says
// whether that allocation came, and the program ends. With COMMAND
// "worker" (and N 0) the session's worker runs out of memory instead.
//
// NETNEXTMSG$, NETSENDTEXT and NETREMOVEPLAYER are left out. The first
// allocates only the runtime's strings, which end the program themselves
// and never under a lock. The others allocate nothing of their own while
// the socket takes the frame (a removal due goes into a queue that already
// has room), so a failing allocation would be the worker's, by chance.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "lifecycle/exit_path.h"
#include "lifecycle/network_queries.h"
#include "net/net_commands.h"
#include "net/net_session.h"
#include "runtime/runtime_state.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/out_of_memory_probe_start.h"

namespace {

// The worker runs out of memory taking in a text of 1 KB (the main thread
// allocates nothing that large meanwhile); once it has, with memory back,
// the main thread's next network command follows.
void RunTheWorkerOutOfMemory() {
  const BasicString text(std::string(1024, 'w').c_str());
  RefuseAllocationsFrom(1000);
  NETSENDTEXT("101", "101", text);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!gRuntime.network->workerRanOutOfMemory && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  RefuseAllocationsFrom(0);
  NETNEXTMSG_S("101");
  std::puts("the program went on");
}

struct ProbeCommand {
  bool needsGame;
  std::function<void(const BasicString& port)> run;
};

const std::map<std::string, ProbeCommand> kCommands = {
    {"NETHOST", {false, [](const BasicString& port) { NETHOST("", port); }}},
    {"NETJOIN", {false, [](const BasicString& port) { NETJOIN("", "127.0.0.1", port); }}},
    {"NETADDPLAYER$", {false, [](const BasicString&) { NETADDPLAYER_S("Bob"); }}},
    {"NETADDPLAYER$ hosted", {true, [](const BasicString&) { NETADDPLAYER_S("Bob"); }}},
    {"NETPLAYERIDAT$", {true, [](const BasicString&) { NETPLAYERIDAT_S(0); }}},
    {"NETNAMEOFPLAYER$", {true, [](const BasicString&) { NETNAMEOFPLAYER_S("101"); }}},
    {"NETREQUESTNUM", {true, [](const BasicString&) { NETREQUESTNUM(); }}},
    {"NETLOCALADDRESSES$", {true, [](const BasicString&) { NETLOCALADDRESSES_S(); }}},
    {"NETDOWNLOAD", {false, [](const BasicString& port) { NETDOWNLOAD("127.0.0.1", "/", port.ToNumber(), "got"); }}},
    {"worker", {true, [](const BasicString&) { RunTheWorkerOutOfMemory(); }}},
};

// A hosted game with the player 101, a text on its way to it.
bool HostAGame(const BasicString& port) {
  if (NETHOST("", port) != 1.0 || std::string(NETADDPLAYER_S("Ann").CStr()) != "101") return false;
  return NETSENDTEXT("101", "101", "waiting") == 1.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || kCommands.count(argv[3]) == 0) return 2;
  if (!StartProbeWithStoredIni(argv[1], argv[2])) return 2;

  const ProbeCommand& command = kCommands.at(argv[3]);
  const BasicString port(argv[5]);
  if (command.needsGame && !HostAGame(port)) return 3;
  {
    const FailingAllocation failing(std::strtoull(argv[4], nullptr, 10), Shortage::kMomentary);
    command.run(port);
    std::puts(failing.Happened() ? "the command came back" : "the command needed fewer allocations");
  }
  ENDPROGRAM();
}
