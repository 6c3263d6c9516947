// Runtime errors raised before start-up, and running out of memory while
// start-up runs, end the program through the exit path like every other
// runtime error: reported, with what the program stored flushed, status 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/idle_pad_script.h"
#include "tests/support/subprocess.h"

namespace {

const std::string kProbe = EARLY_ERROR_PROBE;

class EarlyErrorTest : public testing::Test {
 protected:
  std::vector<std::string> Settings() const {
    return IdleRuntimeSettings(root_);
  }

  // The run printed first the lines given, then went the rest of the exit
  // path's way to its end, and the process ended with status 0.
  static void ExpectExitPathFrom(const ProcessResult& result, const std::vector<std::string>& first) {
    EXPECT_EQ(result.exitStatus, 0);
    ASSERT_GE(result.lines.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(result.lines.begin(), result.lines.begin() + first.size()), first);
    EXPECT_NE(std::find(result.lines.begin(), result.lines.end(), "exit"), result.lines.end());
  }

  TemporaryDirectory root_;
};

TEST_F(EarlyErrorTest, AnErrorBeforeStartupIsReportedAndWhatWasStoredIsWritten) {
  const std::string iniFile = root_.WriteFile("stored.ini", "[probe]\r\nkey=old\r\n");
  const ProcessResult result = RunProcess(kProbe, {"index", iniFile}, Settings());
  ExpectExitPathFrom(result, {"shutdown", "-End On Line", "9", "-1", "0", "0"});
  EXPECT_EQ(ReadFile(iniFile), "[probe]\r\nkey=stored before start-up\r\n");
}

TEST_F(EarlyErrorTest, RunningOutOfMemoryWhileMainJoinsTheCommandLineLeavesThroughTheExitPath) {
  // The joined line needs a block of 100,000 bytes and more; blocks from
  // 64 KB on are refused.
  std::vector<std::string> settings = Settings();
  settings.push_back("REFUSE_ALLOCATIONS_FROM=65536");
  ExpectExitPathFrom(RunProcess(kProbe, {std::string(100000, 'a')}, settings), {"Out of memory", "shutdown"});
}

TEST_F(EarlyErrorTest, RunningOutOfMemoryInStartupIsErrorSeven) {
  ExpectExitPathFrom(RunProcess(kProbe, {"startup"}, Settings()),
                     {"Out of memory", "shutdown", "-End On Line", "7", "-1", "0", "0"});
}

// With memory exhausted the exit path's own steps cannot allocate; it
// still ends the process instead of going back into the program.
TEST_F(EarlyErrorTest, TheExitPathEndsTheProcessWhenItsStepsRunOutOfMemory) {
  const ProcessResult result = RunProcess(kProbe, {"exhausted"}, Settings());
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(std::vector<std::string>(result.lines.begin(), result.lines.begin() + std::min<size_t>(result.lines.size(), 2)),
            (std::vector<std::string>{"shutdown", "-End On Line"}));
  EXPECT_EQ(std::find(result.lines.begin(), result.lines.end(), "back in the program"), result.lines.end());
}

}  // namespace
