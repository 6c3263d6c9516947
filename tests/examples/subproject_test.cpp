// The engine as a subdirectory of another project: the outer CMakeLists.txt
// the README shows, beside the example program in a folder of its own and
// with the engine's folder beside that, configures (the engine's tests and
// benchmarks included, so that their folders are configured from there
// too), builds `first` and runs it; and the build writes nothing into the
// outer project's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/subprocess.h"

namespace {

namespace fs = std::filesystem;

// The README's code block that starts with cmake_minimum_required, without
// its indent; empty when there is none.
std::string OuterCMakeListsOfTheReadme() {
  std::istringstream readme(ReadFile(README_FILE));
  std::string block;
  for (std::string line; std::getline(readme, line);) {
    if (block.empty() && line.rfind("    cmake_minimum_required(", 0) != 0) continue;
    if (line.rfind("    ", 0) != 0) break;
    block += line.substr(4) + "\n";
  }
  return block;
}

std::vector<std::string> NamesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(SubprojectTest, TheReadmesOuterProjectBuildsAndRunsTheExampleWithoutWritingIntoItsFolder) {
  const std::string outerCMakeLists = OuterCMakeListsOfTheReadme();
  ASSERT_NE(outerCMakeLists.find("add_subdirectory(../morvane morvane)"), std::string::npos)
      << "the README shows no outer CMakeLists.txt that adds the engine from ../morvane:\n"
      << outerCMakeLists;

  TemporaryDirectory dir;
  const std::string source = dir.Path() + "/first";
  const std::string build = dir.Path() + "/build";
  // The engine's folder as a link; removing the directory afterwards takes
  // the link away, not what it points to.
  fs::create_directory_symlink(ENGINE_SOURCE_DIR, dir.Path() + "/morvane");
  dir.WriteFile("first/CMakeLists.txt", outerCMakeLists);
  fs::copy_file(FIRST_PROGRAM_SOURCE, source + "/first_program.cpp");

  // Without optimisation or debug information the engine compiles in a
  // fraction of the time; only building and running are checked here.
  const ProcessResult configure =
      RunProcess(CMAKE_COMMAND,
                 {"-S", source, "-B", build, "-G", SUBPROJECT_GENERATOR, "-DCMAKE_MAKE_PROGRAM=" SUBPROJECT_MAKE_PROGRAM,
                  "-DCMAKE_BUILD_TYPE=None", "-DCMAKE_C_COMPILER=" C_COMPILER, "-DCMAKE_CXX_COMPILER=" CXX_COMPILER,
                  "-DMORVANE_BUILD_TESTS=ON", "-DMORVANE_BUILD_BENCH=ON"},
                 {}, std::chrono::minutes(3));
  ASSERT_EQ(configure.exitStatus, 0) << Joined(configure.lines);

  const std::string jobs = std::to_string(std::max(1u, std::thread::hardware_concurrency()));
  const ProcessResult compile =
      RunProcess(CMAKE_COMMAND, {"--build", build, "--target", "first", "-j", jobs}, {}, std::chrono::minutes(15));
  ASSERT_EQ(compile.exitStatus, 0) << Joined(compile.lines);

  const std::string script = dir.WriteFile("pad.txt", "3 START\n");
  const ProcessResult run =
      RunProcess(build + "/first", {},
                 {"GP2X_PAD_SCRIPT=" + script, "GP2X_CLOCK=virtual", "GP2X_DISPLAY=none", "SDL_AUDIODRIVER=dummy"},
                 std::chrono::seconds(30));
  EXPECT_EQ(run.exitStatus, 0) << Joined(run.lines);
  EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), "Init OK"), run.lines.end()) << Joined(run.lines);

  EXPECT_EQ(NamesIn(source), (std::vector<std::string>{"CMakeLists.txt", "first_program.cpp"}));
}

}  // namespace
