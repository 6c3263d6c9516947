// Running out of memory inside a network command, at any one of its
// allocations or at one the session's worker makes meanwhile, either lets
// the command go on as it may or ends the program through the exit path:
// "Out of memory", error 7, status 0, the INI value stored before on disk.
// It never leaves a lock held that the exit path waits on.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/net/loopback.h"
#include "tests/net/peer_process.h"
#include "tests/support/file_contents.h"
#include "tests/support/idle_pad_script.h"
#include "tests/support/out_of_memory_runs.h"
#include "tests/support/subprocess.h"

namespace {

const std::string kProbe = NET_OUT_OF_MEMORY_PROBE;

struct NetCommandCase {
  const char* label;
  const char* command;
  bool joinsAPeer;  // the command joins a host the net_peer program runs
};

// Test names show the case by its name.
void PrintTo(const NetCommandCase& testCase, std::ostream* out) { *out << testCase.label; }

// Runs the probe in a directory of the test's own.
class NetProbeTest : public testing::Test {
 protected:
  ProcessResult RunProbe(const std::string& command, size_t n, const std::string& iniFile, const std::string& port) {
    // Past the command's own waits for the host, the exit path has
    // seconds to spare; a probe that hangs is stopped at the deadline.
    return RunProcess(kProbe, {directory_.Path(), iniFile, command, std::to_string(n), port},
                      IdleRuntimeSettings(root_, {WithoutLeakCheck()}), std::chrono::seconds(15));
  }

  TemporaryDirectory root_;
  TemporaryDirectory directory_;
};

class NetOutOfMemoryTest : public NetProbeTest, public testing::WithParamInterface<NetCommandCase> {
 protected:
  // The port the probe hosts on, joins or downloads from.
  std::string Port() {
    if (!GetParam().joinsAPeer) return std::to_string(FreeLoopbackPort());
    if (!peer_) {
      peer_ = std::make_unique<PeerProcess>();
      peerPort_ = std::to_string(FreeLoopbackPort());
      EXPECT_EQ(peer_->Command("host " + peerPort_), "1");
    }
    return peerPort_;
  }

  std::unique_ptr<PeerProcess> peer_;
  std::string peerPort_;
};

TEST_P(NetOutOfMemoryTest, EachFailingAllocationEndsWithStatusZeroAndWhatWasStoredOnDisk) {
  const int endsThroughTheExitPath =
      RunOutAtEveryAllocation(directory_, [this](size_t n, const std::string& iniFile) { return RunProbe(GetParam().command, n, iniFile, Port()); });
  EXPECT_GT(endsThroughTheExitPath, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, NetOutOfMemoryTest,
                         testing::Values(NetCommandCase{"Host", "NETHOST", false},
                                         NetCommandCase{"Join", "NETJOIN", true},
                                         NetCommandCase{"AddPlayerWithoutAGame", "NETADDPLAYER$", false},
                                         NetCommandCase{"AddPlayerInAHostedGame", "NETADDPLAYER$ hosted", false},
                                         NetCommandCase{"PlayerIdAt", "NETPLAYERIDAT$", false},
                                         NetCommandCase{"NameOfPlayer", "NETNAMEOFPLAYER$", false},
                                         NetCommandCase{"PlayerCount", "NETREQUESTNUM", false},
                                         NetCommandCase{"LocalAddresses", "NETLOCALADDRESSES$", false},
                                         NetCommandCase{"Download", "NETDOWNLOAD", false}),
                         [](const testing::TestParamInfo<NetCommandCase>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(NetProbeTest, AWorkerOutOfMemoryEndsAndTheNextCommandEndsTheProgram) {
  const std::string iniFile = directory_.WriteFile("stored.ini", "[probe]\r\nkey=old\r\n");
  const ProcessResult result = RunProbe("worker", 0, iniFile, std::to_string(FreeLoopbackPort()));
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_TRUE(Printed(result, "Out of memory"));
  EXPECT_FALSE(Printed(result, "the program went on"));
  EXPECT_EQ(ReadFile(iniFile), kIniStoredBeforeRunningOut);
}

}  // namespace
