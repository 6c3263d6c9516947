/*
 * Tests SHELLRUN and DebugPrint by what they leave behind: SHELLRUN's return value, the status it
 * writes back, the command text after the call and the screen's display flag, and the standard
 * output that DebugPrint prints. ShellRunTest runs in a scratch directory, so out.txt lands there,
 * and its TearDown clears gRuntime.screen, which one test points at a screen of its own.
 */
#include "lifecycle/process_commands.h"

#include <string>

#include "gfx2d/open_gl_velloris.h"
#include "runtime/runtime_state.h"
#include "tests/support/scratch_directory.h"

namespace {

class ShellRunTest : public ScratchDirectoryTest {
 protected:
  // The display-flag test leaves gRuntime.screen pointing at a screen on its own stack, so
  // clearing it keeps later tests from reaching that object once it is gone.
  void TearDown() override {
    gRuntime.screen = nullptr;
    ScratchDirectoryTest::TearDown();
  }
};

TEST_F(ShellRunTest, RunsTheCommandAndReportsTheShellsStatus) {
  const struct {
    const char* command;
    double wait;
    double status;
    const char* commandAfter;
  } cases[] = {
      {"echo ran > out.txt", 1.0, 0.0, "echo ran > out.txt"},
      {"exit 3", 1.0, 3 << 8, "exit 3"},
      {"exit 3", -0.5, 3 << 8, "exit 3"},  // any wait but 0 waits
      {"exit 3", 0.0, 0.0, "exit 3 &"},    // in the background the shell itself ends at once
  };
  for (const auto& c : cases) {
    BasicString command(c.command);
    // Status starts at -1 so each case shows that SHELLRUN wrote it; an expected 3 << 8 is 768,
    // the exit code 3 moved into the second byte.
    double status = -1.0;
    EXPECT_EQ(SHELLRUN(command, c.wait, 0.0, status), 1.0);
    EXPECT_EQ(status, c.status) << c.command << " wait " << c.wait;
    EXPECT_STREQ(command.CStr(), c.commandAfter);
  }
  // Only the first case writes out.txt, and it holds a single line because > truncates the file.
  EXPECT_EQ(ReadFile("out.txt"), "ran\n");
}

TEST_F(ShellRunTest, EveryCallWithoutWaitingAppendsAnotherSuffix) {
  BasicString command("true");
  double status = 0.0;
  SHELLRUN(command, 0.0, 0.0, status);
  EXPECT_STREQ(command.CStr(), "true &");
  SHELLRUN(command, 0.0, 0.0, status);
  EXPECT_STREQ(command.CStr(), "true & &");
}

TEST_F(ShellRunTest, TheScreensDisplayFlagIsAsItWasAfterwards) {
  OpenGLVelloris screen;
  gRuntime.screen = &screen;
  for (const uint8_t flag : {0, 1}) {
    for (const double wait : {0.0, 1.0}) {
      screen.displayFlag = flag;
      BasicString command("true");
      double status = 0.0;
      SHELLRUN(command, wait, 0.0, status);
      EXPECT_EQ(screen.displayFlag, flag) << "wait " << wait;
    }
  }
}

TEST(DebugPrintTest, PrintsTheTextAndALineEndWithOrWithoutTheDebugFlag) {
  for (const int32_t flag : {0, 1}) {
    gRuntime.debugLineFlag = flag;
    testing::internal::CaptureStdout();
    // The text comes out exactly as given, % signs included, with either flag; the flag is reset
    // afterwards because gRuntime is shared with other tests.
    DebugPrint("value %d%s 100%");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "value %d%s 100%\n") << "flag " << flag;
  }
  gRuntime.debugLineFlag = 0;
}

}  // namespace
