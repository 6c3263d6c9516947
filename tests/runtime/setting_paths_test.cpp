// The stand-in's settings that name files and directories take a relative
// name from the directory the program was started in, though start-up
// changes into the executable's own directory; a start directory that is
// gone is reported on standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/runtime/archive_builder.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/subprocess.h"

namespace {

// The scratch directory is where the program is started; the program is a
// copy of the archive probe, with "bell.wav" in its archive, in a directory
// of its own.
class SettingPathsTest : public ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    program_ = programDirectory_.Path() + "/game.gpe";
    std::ofstream(program_, std::ios::binary)
        << ArchiveBuilder(ReadFile(ARCHIVE_PROBE)).Add("bell.wav", "ding").Build(DirectoryPlacement::kFromEnd);
    ASSERT_EQ(chmod(program_.c_str(), 0755), 0);
  }

  TemporaryDirectory programDirectory_;
  std::string program_;
};

TEST_F(SettingPathsTest, RelativeNamesAreTakenFromTheDirectoryTheProgramWasStartedIn) {
  const std::string started = std::filesystem::current_path().string();
  std::filesystem::create_directories("root/usr/gp2x");
  WriteFile("root/usr/gp2x/gp2xmenu", "#!/bin/sh\necho \"menu started in $(pwd)\"\n");
  ASSERT_EQ(chmod("root/usr/gp2x/gp2xmenu", 0755), 0);
  std::filesystem::create_directory("sd");
  // The second tick passes while start-up shows its loading screen, after
  // it has changed directory.
  WriteFile("pad.txt", "1 -\nshot loading.png\n1000000000 -\n");

  const ProcessResult result = RunProcess(
      program_, {"bell.wav"},
      {"GP2X_ROOT=root", "GP2X_SD_DIR=sd", "GP2X_PAD_SCRIPT=pad.txt", "GP2X_TRACE=trace.txt", "GP2X_DISPLAY=none"});

  EXPECT_EQ(result.exitStatus, 0);
  const auto unpacked = std::find_if(result.lines.begin(), result.lines.end(),
                                     [](const std::string& line) { return line.rfind("found ", 0) == 0; });
  EXPECT_EQ(unpacked == result.lines.end() ? "nothing found" : unpacked->substr(0, unpacked->rfind('/') + 1),
            "found bell.wav at " + started + "/sd/");
  EXPECT_EQ(result.lines.empty() ? "" : result.lines.back(), "menu started in " + started + "/root/usr/gp2x");
  EXPECT_NE(ReadFile("trace.txt").find(" frame\n"), std::string::npos);
  EXPECT_TRUE(Exists("loading.png"));
  EXPECT_EQ(ListNames(programDirectory_.Path()), std::vector<std::string>{"game.gpe"});
  EXPECT_TRUE(std::none_of(result.lines.begin(), result.lines.end(),
                           [](const std::string& line) { return line.rfind("GP2X settings:", 0) == 0; }));
}

// The shell removes the directory it has changed to, then becomes the
// program with its standard error in a file.
TEST_F(SettingPathsTest, AStartDirectoryThatIsGoneIsReportedAndRelativeNamesStayRelative) {
  std::filesystem::create_directory("gone");
  WriteFile("pad.txt", "3 -\n");
  const std::string padScript = std::filesystem::absolute("pad.txt").string();
  const std::string standardError = std::filesystem::absolute("stderr.txt").string();

  const ProcessResult result =
      RunProcess("/bin/sh", {"-c", "cd gone && rmdir \"$PWD\" && exec \"$0\" 2>\"$1\"", program_, standardError},
                 {"GP2X_PAD_SCRIPT=" + padScript, "GP2X_TRACE=trace.txt", "GP2X_DISPLAY=none", "SDL_AUDIODRIVER=dummy"});

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(ReadFile(standardError),
            "GP2X settings: the directory the program was started in cannot be read (No such file or directory); "
            "relative names are taken from the current directory, the executable's after start-up\n");
  EXPECT_NE(ReadFile(programDirectory_.Path() + "/trace.txt").find(" frame\n"), std::string::npos);
}

}  // namespace
