/*
 * Builds executables made of the probe program with an archive appended, runs each one as a child
 * process, and checks the lines it prints and what it leaves on disk. The probe prints one line
 * starting "found " for each name it can look up, followed by the unpacked location and, after the
 * last ": ", the entry's contents. Found keeps only those lines, in order, so the tests can ignore
 * everything else the run prints. The second test makes one allocation after another fail in turn
 * and checks the same hand-over each time.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/runtime/archive_builder.h"
#include "tests/support/file_contents.h"
#include "tests/support/idle_pad_script.h"
#include "tests/support/subprocess.h"

namespace {

std::vector<std::string> Found(const ProcessResult& result) {
  std::vector<std::string> found;
  for (const std::string& line : result.lines) {
    // rfind with a start position of 0 can only match at the front, so this is a starts-with test.
    if (line.rfind("found ", 0) == 0) found.push_back(line);
  }
  return found;
}

// The runtime reads the archive appended to its own executable, unpacks
// into a private directory of the run, and leaves nothing behind.
TEST(ArchiveStartupTest, ProgramReadsItsOwnArchiveAndCleansUp) {
  TemporaryDirectory root;
  const std::string program = root.Path() + "/game.gpe";
  const std::string temporary = root.Path() + "/tmp";
  // The run's temporary directory sits inside root, so the emptiness check at the end sees only
  // what this run left behind.
  ASSERT_EQ(mkdir(temporary.c_str(), 0700), 0);
  std::ofstream(program, std::ios::binary)
      << ArchiveBuilder(ReadFile(ARCHIVE_PROBE)).Add("bell.wav", "ding").Add("title.png", "a title").Build(DirectoryPlacement::kFromEnd);
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);

  unsetenv("GP2X_SD_DIR");
  // TMPDIR is set in this process's environment just around the run and removed right after, so
  // later tests in the same process do not see it.
  setenv("TMPDIR", temporary.c_str(), 1);
  const ProcessResult result = RunProcess(program, {"media/bell.wav", "missing.png", "TITLE.PNG"},
                                          IdleRuntimeSettings(root));
  unsetenv("TMPDIR");

  EXPECT_EQ(result.exitStatus, 0);
  const std::vector<std::string> found = Found(result);
  // Three names are asked for but only two are found: "missing.png" has no entry and prints no
  // found line.
  ASSERT_EQ(found.size(), 2u);
  // Only the prefix of the unpacked path is checked: it must lie in a directory under TMPDIR whose
  // name starts with morvane-sd-. The name "media/bell.wav" resolves to the entry stored as
  // "bell.wav".
  EXPECT_EQ(found[0].rfind("found media/bell.wav at " + temporary + "/morvane-sd-", 0), 0u) << found[0];
  // The text after the last ": " is the contents the probe read back from the unpacked file.
  EXPECT_EQ(found[0].substr(found[0].rfind(": ")), ": ding");
  // "TITLE.PNG" finds the entry added as "title.png", so the lookup ignores letter case.
  EXPECT_EQ(found[1].rfind("found TITLE.PNG at ", 0), 0u) << found[1];
  EXPECT_EQ(found[1].substr(found[1].rfind(": ")), ": a title");
  EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "the private directory outlived the run";
}

// Memory that runs out while an entry is unpacked ends the program from
// inside the lookup, with the archive still open; the menu program that the
// exit path starts does not inherit it.
TEST(ArchiveStartupTest, TheMenuProgramInheritsNoArchiveLeftOpenWhenMemoryRanOut) {
  TemporaryDirectory root;
  const std::string program = root.Path() + "/game.gpe";
  std::ofstream(program, std::ios::binary)
      << ArchiveBuilder(ReadFile(ARCHIVE_PROBE)).Add("bell.wav", "ding").Build(DirectoryPlacement::kFromEnd);
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  root.WriteFile("usr/gp2x/gp2xmenu", "#!/bin/sh\nfor d in /proc/$$/fd/*; do echo \"inherited $(readlink $d)\"; done\n",
                 true);
  // n picks which allocation fails: 1, 2, 3 and so on. The loop stops at the first recorded
  // failure, or once the probe reports that the lookups needed fewer allocations than n. Each run
  // has a 60 second limit.
  for (size_t n = 1; !testing::Test::HasFailure(); ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n);
    const ProcessResult result =
        RunProcess(program, {"media/bell.wav"},
                   IdleRuntimeSettings(root, {"TMPDIR=" + root.Path(), "FAILING_ALLOCATION=" + std::to_string(n),
                                              WithoutLeakCheck()}),
                   std::chrono::seconds(60));
    // Whichever allocation fails, the run must still exit with status 0 after starting the menu
    // script.
    EXPECT_EQ(result.exitStatus, 0);
    const auto inherited = std::count_if(result.lines.begin(), result.lines.end(), [](const std::string& line) {
      return line.rfind("inherited ", 0) == 0;
    });
    EXPECT_GT(inherited, 0) << "the menu program did not run";
    // No descriptor in the menu may point at the program file, which is the file that holds the
    // archive.
    for (const std::string& line : result.lines) EXPECT_EQ(line.find("inherited " + program), std::string::npos);
    if (std::count(result.lines.begin(), result.lines.end(), "the lookups needed fewer allocations") != 0) break;
  }
}

}  // namespace
