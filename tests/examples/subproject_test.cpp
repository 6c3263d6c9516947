// The engine as a subdirectory of another project: the outer CMakeLists.txt
// the README shows, beside the example program in a folder of its own and
// with the engine's folder beside that, configures without looking for
// FreeType or the fonts, and a plain build builds `first` and the engine's
// libraries and nothing else (not the game, its media tool or the engine's
// example); `first` runs; the engine's tests and benchmarks configure from
// there too; and nothing is written into the outer project's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// The executables and static libraries under the build directory, by name,
// sorted; CMake's own files are left out.
std::vector<std::string> BuiltPrograms(const std::string& build) {
  std::vector<std::string> names;
  for (auto entry = fs::recursive_directory_iterator(build); entry != fs::recursive_directory_iterator(); ++entry) {
    if (entry->is_directory() && entry->path().filename() == "CMakeFiles") {
      entry.disable_recursion_pending();
      continue;
    }
    const bool executable = (entry->status().permissions() & fs::perms::owner_exec) != fs::perms::none;
    if (entry->is_regular_file() && (executable || entry->path().extension() == ".a")) {
      names.push_back(entry->path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(SubprojectTest, TheReadmesOuterProjectBuildsItsProgramAndTheEngineLibrariesOnlyAndRunsIt) {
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
  // fraction of the time; only what is built and that it runs are checked.
  const ProcessResult configure =
      RunProcess(CMAKE_COMMAND,
                 {"-S", source, "-B", build, "-G", SUBPROJECT_GENERATOR, "-DCMAKE_MAKE_PROGRAM=" SUBPROJECT_MAKE_PROGRAM,
                  "-DCMAKE_BUILD_TYPE=None", "-DCMAKE_C_COMPILER=" C_COMPILER, "-DCMAKE_CXX_COMPILER=" CXX_COMPILER},
                 {}, std::chrono::minutes(3));
  ASSERT_EQ(configure.exitStatus, 0) << Joined(configure.lines);

  const std::string jobs = std::to_string(std::max(1u, std::thread::hardware_concurrency()));
  const ProcessResult compile = RunProcess(CMAKE_COMMAND, {"--build", build, "-j", jobs}, {}, std::chrono::minutes(15));
  ASSERT_EQ(compile.exitStatus, 0) << Joined(compile.lines);
  EXPECT_EQ(BuiltPrograms(build),
            (std::vector<std::string>{"first", "libmorvane_devices.a", "libmorvane_gfx2d.a", "libmorvane_lifecycle.a",
                                      "libmorvane_net.a", "libmorvane_pathfind.a", "libmorvane_platform.a",
                                      "libmorvane_runtime.a", "libmorvane_scene3d.a", "libmorvane_swgl.a"}));

  const std::string script = dir.WriteFile("pad.txt", "3 START\n");
  const ProcessResult run =
      RunProcess(build + "/first", {},
                 {"GP2X_PAD_SCRIPT=" + script, "GP2X_CLOCK=virtual", "GP2X_DISPLAY=none", "SDL_AUDIODRIVER=dummy"},
                 std::chrono::seconds(30));
  EXPECT_EQ(run.exitStatus, 0) << Joined(run.lines);
  EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), "Init OK"), run.lines.end()) << Joined(run.lines);

  // The tests and benchmarks are asked for; the game's own tests stay out
  // with the game, so FreeType and the fonts are not looked for even then.
  const ProcessResult reconfigure =
      RunProcess(CMAKE_COMMAND, {"-S", source, "-B", build, "-DMORVANE_BUILD_TESTS=ON", "-DMORVANE_BUILD_BENCH=ON"},
                 {}, std::chrono::minutes(3));
  ASSERT_EQ(reconfigure.exitStatus, 0) << Joined(reconfigure.lines);
  const std::string cache = Lowercase(ReadFile(build + "/CMakeCache.txt"));
  EXPECT_EQ(cache.find("freetype"), std::string::npos);
  EXPECT_EQ(cache.find("dejavu"), std::string::npos);

  EXPECT_EQ(NamesIn(source), (std::vector<std::string>{"CMakeLists.txt", "first_program.cpp"}));
}

}  // namespace
