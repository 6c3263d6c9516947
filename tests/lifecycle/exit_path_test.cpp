#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/own_path.h"
#include "tests/support/file_contents.h"
#include "tests/support/idle_pad_script.h"
#include "tests/support/subprocess.h"

namespace {

const std::string kProbe = EXIT_PATH_PROBE;
const std::string kProbeDirectory = std::filesystem::path(kProbe).parent_path().string();

std::vector<std::string> ExpectedExitPass(const std::string& menuDirectory) {
  return {"shutdown",
          "get pid",
          "read link",
          "exepath via /proc/ = " + kProbe,
          "chdir(\"" + kProbeDirectory + "\") = 1",
          "chdir(\"" + menuDirectory + "\") = 0",
          "exit"};
}

// The lines with every printed address ("0x...") written as "%p".
std::vector<std::string> WithoutAddresses(std::vector<std::string> lines) {
  for (std::string& line : lines) {
    for (size_t at = line.find("0x"); at != std::string::npos; at = line.find("0x", at + 2)) {
      const size_t end = line.find_first_not_of("0123456789abcdef", at + 2);
      line.replace(at, (end == std::string::npos ? line.size() : end) - at, "%p");
    }
  }
  return lines;
}

// Lines that end with the text: the display's teardown, at the very end of
// the process, prints "Cleaning up..." without a line end.
long CountEndingWith(const std::vector<std::string>& lines, const std::string& text) {
  return std::count_if(lines.begin(), lines.end(), [&text](const std::string& line) {
    return line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0;
  });
}

std::vector<std::string> Concatenated(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ExitPathTest : public testing::Test {
 protected:
  TemporaryDirectory root_;
  // No device files under GP2X_ROOT; the buttons come from a pad script
  // that holds none.
  std::vector<std::string> Settings() const {
    return IdleRuntimeSettings(root_);
  }
  std::string MenuDirectory() const { return root_.Path() + "/usr/gp2x"; }
};

TEST_F(ExitPathTest, StartsUpAndLeavesTwiceWithStatusZero) {
  const ProcessResult result = RunProcess(kProbe, {"end"}, Settings());
  EXPECT_EQ(result.exitStatus, 0);
  // The pad finds no touchscreen.
  const std::vector<std::string> startup = {"Got /dev/mem at %p",
                                            "Got blitter at: %p",
                                            "BackBuffer is %p (virtual)",
                                            "wm97xx device not present",
                                            "",
                                            "get pid",
                                            "read link",
                                            "exepath via /proc/ = " + kProbe,
                                            "chdir(\"" + kProbeDirectory + "\") = 1",
                                            "fopen(\"smalfont.bmp\", \"rb\") failed.",
                                            "GetNoCaseName4Input - bailing out",
                                            "Init OK"};
  // The exit handler runs the exit path a second time; it finds nothing
  // left to release and ends without a nested exit. The display's teardown
  // comes last, at the very end of the process.
  const std::vector<std::string> pass = ExpectedExitPass(MenuDirectory());
  EXPECT_EQ(WithoutAddresses(result.lines),
            Concatenated(Concatenated(Concatenated(startup, pass), pass), {"Cleaning up..."}));
}

TEST_F(ExitPathTest, ErrorReportNamesCodeAndLines) {
  const ProcessResult result = RunProcess(kProbe, {"error"}, Settings());
  EXPECT_EQ(result.exitStatus, 0);
  const auto report = std::find(result.lines.begin(), result.lines.end(), "-End On Line");
  ASSERT_NE(report, result.lines.end());
  ASSERT_GE(result.lines.end() - report, 5);
  EXPECT_EQ(std::vector<std::string>(report - 1, report + 5),
            (std::vector<std::string>{"shutdown", "-End On Line", "9", "11", "12", "3"}));
}

TEST_F(ExitPathTest, ReturningFromMainStillRunsTheExitPathOnce) {
  const ProcessResult result = RunProcess(kProbe, {"return"}, Settings());
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(std::count(result.lines.begin(), result.lines.end(), "shutdown"), 1);
  ASSERT_GE(result.lines.size(), 2u);
  EXPECT_EQ(result.lines[result.lines.size() - 2], "exit");
  EXPECT_EQ(result.lines.back(), "Cleaning up...");
}

TEST_F(ExitPathTest, HandsOverToTheMenuProgramAfterFlushing) {
  const std::string written = root_.Path() + "/unflushed.txt";
  root_.WriteFile("usr/gp2x/gp2xmenu", "#!/bin/sh\necho \"menu started in $(pwd)\"\ncat " + written + "\n",
                  true);
  const ProcessResult result = RunProcess(kProbe, {"unflushed", written}, Settings());
  EXPECT_EQ(result.exitStatus, 0);
  ASSERT_GE(result.lines.size(), 2u);
  EXPECT_EQ(result.lines[result.lines.size() - 2], "menu started in " + MenuDirectory());
  EXPECT_EQ(result.lines.back(), "written before exit");
  EXPECT_EQ(std::count(result.lines.begin(), result.lines.end(), "exit"), 0);
}

TEST_F(ExitPathTest, FailedLaunchEndsTheProgramNormally) {
  const ProcessResult result = RunProcess(kProbe, {"launch", "/nonexistent/program"}, Settings());
  EXPECT_EQ(result.exitStatus, 0);
  const auto failed = std::find(result.lines.begin(), result.lines.end(), "failed to call: /nonexistent/program");
  ASSERT_NE(failed, result.lines.end());
  EXPECT_EQ(*(failed - 1), "shutdown");
  EXPECT_EQ(*(failed + 1), "shutdown");
}

// An error raised on the way out, by a flush of the exit path or by a
// global's destructor at the very end of the process, ends the process at
// once with status 0: the exit path is never entered again from inside
// itself, and what the program stored is on disk. A flush registered after
// the failing one still runs, once. So too for a flush that launches a
// program that cannot be started: it is tried once. A program that never started the
// runtime has had no pass before its globals were destroyed: the late
// error runs the one pass, on objects that are still there.
TEST_F(ExitPathTest, AnErrorOnTheWayOutEndsTheProcessWithWhatWasStoredWritten) {
  struct Case {
    const char* mode;
    long shutdowns;     // one pass of the exit path, or the exit handler's second one too
    long laterFlushes;  // runs of the flush registered after the failing one
    long launches;      // attempts to launch the program that cannot be started
  };
  const Case cases[] = {{"flush-error", 1, 1, 0},
                        {"flush-launch", 2, 1, 1},
                        {"late-error", 2, 0, 0},
                        {"late-error-unstarted", 1, 0, 0}};
  for (const Case& c : cases) {
    const std::string iniFile = root_.WriteFile("stored.ini", "[probe]\r\nkey=old\r\n");
    const ProcessResult result = RunProcess(kProbe, {c.mode, iniFile}, Settings(), std::chrono::seconds(60));
    EXPECT_EQ(result.exitStatus, 0) << c.mode;
    EXPECT_EQ(ReadFile(iniFile), "[probe]\r\nkey=stored before the error\r\n") << c.mode;
    EXPECT_EQ(CountEndingWith(result.lines, "shutdown"), c.shutdowns) << c.mode;
    EXPECT_EQ(std::count(result.lines.begin(), result.lines.end(), "later flush"), c.laterFlushes) << c.mode;
    EXPECT_EQ(std::count(result.lines.begin(), result.lines.end(), "failed to call: /nonexistent/program"), c.launches)
        << c.mode;
  }
}

TEST(OwnPathTest, DirectoryIsCutAtTheLastSeparator) {
  struct Case {
    const char* path;
    const char* directory;
  };
  const Case cases[] = {{"/mnt/sd/game/play.gpe", "/mnt/sd/game"},
                        {"./", "."},
                        {"/play", "/play"},
                        {"a\\b/c\\d", "a\\b/c"},
                        {"plain", "plain"}};
  for (const Case& c : cases) EXPECT_EQ(DirectoryOf(c.path), c.directory) << c.path;
}

}  // namespace
