// An error raised, or memory running out, on a thread of the program's own
// never has the exit path's flushes write the INI store out while the main
// thread changes it; and a thread that raises an error inside an INI
// command, which holds the store, does not hold up the main thread's way
// out. Each run ends with status 0 and the INI value stored before on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/idle_pad_script.h"
#include "tests/support/subprocess.h"

namespace {

const std::string kProbe = THREAD_ERROR_PROBE;
const char kStoredIni[] = "[probe]\r\nkey=stored before the error\r\n";

class ThreadErrorTest : public testing::Test {
 protected:
  ProcessResult Run(const std::vector<std::string>& arguments) const {
    return RunProcess(kProbe, arguments,
                      IdleRuntimeSettings(root_, {WithoutLeakCheck()}),
                      std::chrono::seconds(60));
  }

  std::string FreshIniFile() const { return root_.WriteFile("stored.ini", "[probe]\r\nkey=old\r\n"); }

  TemporaryDirectory root_;
};

// The race went either way from one run to the next, so each way out is
// taken twenty times. The file holds the value stored before and the last
// count the loop stored, whole.
TEST_F(ThreadErrorTest, AnErrorOnAnotherThreadNeverFlushesBesideTheMainThreadsStores) {
  const std::regex written(R"(\[probe\]\r\nkey=stored before the error\r\n\[loop\]\r\ncount=\d+\r\n)");
  for (const char* mode : {"error", "out-of-memory"}) {
    for (int run = 1; run <= 20 && !HasFailure(); ++run) {
      SCOPED_TRACE(testing::Message() << mode << ", run " << run);
      const std::string iniFile = FreshIniFile();
      const ProcessResult result = Run({mode, iniFile});
      EXPECT_EQ(result.exitStatus, 0);
      EXPECT_TRUE(std::regex_match(ReadFile(iniFile), written)) << ReadFile(iniFile);
    }
  }
}

TEST_F(ThreadErrorTest, AnErrorInsideAnIniCommandOnAnotherThreadLetsTheWayOutGoOn) {
  const std::string iniFile = FreshIniFile();
  const ProcessResult result = Run({"during-exit", iniFile, root_.Path() + "/piped.ini"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_TRUE(Printed(result, "Out of memory"));
  EXPECT_EQ(ReadFile(iniFile), kStoredIni);
}

}  // namespace
