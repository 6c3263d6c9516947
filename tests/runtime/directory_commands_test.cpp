/*
 * These tests cover WildcardMatch and the directory commands LISTDIRECTORY, SETWORKDIR, WORKDIR_S
 * and REMOVEFILE, each run inside a scratch directory. LISTDIRECTORY puts every subdirectory into
 * the StringArray first, "." and ".." included, followed by the files matching the pattern. It
 * returns the file count plus the directory count times 65536. SETWORKDIR echoes each chdir and
 * its 1 or 0 result on standard output.
 */
#include "runtime/directory_commands.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "runtime/wildcard.h"
#include "tests/support/scratch_directory.h"

namespace {

TEST(WildcardTest, MatchesStarsQuestionMarksAndLettersWithoutCase) {
  // '*' matches any run, the empty one included. '?' matches exactly one byte but not '.'. Letters
  // match without case, '[' is an ordinary byte, and the pattern must cover the whole text.
  const struct {
    const char* pattern;
    const char* text;
    int match;
  } cases[] = {
      {"*.png", "title.PNG", 1},  {"*.png", "a.png", 1},   {"*.png", "a.png.bak", 0}, {"*.PNG", "x.png.png", 1},
      {"a?c", "abc", 1},          {"a?c", "aXc", 1},       {"a?c", "a.c", 0},         {"a?c", "ac", 0},
      {"**", "anything", 1},      {"**", "", 1},           {"*", "", 1},              {"", "", 1},
      {"", "a", 0},               {"a", "", 0},            {"a*", "a", 1},            {"*a*b", "xxaxxb", 1},
      {"*a*b", "xxaxxbx", 0},     {"a**b", "ab", 1},       {"?", "", 0},              {"ab", "abc", 0},
      {"*ab", "aab", 1},          {"[a]", "[A]", 1},       {"*?", ".", 0},            {"*.*", "noext", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
}

class DirectoryCommandsTest : public ScratchDirectoryTest {
 protected:
  // size[0] is the array's first dimension, so the list follows the array's order.
  static std::vector<std::string> Names(StringArray& names) {
    std::vector<std::string> list;
    for (int32_t i = 0; i < names.Shape().size[0]; ++i) list.push_back(names.ElementAt(i)->CStr());
    return list;
  }
  static std::string RealPath(const std::string& path) {
    // realpath with a null buffer returns allocated memory, which free releases.
    char* real = realpath(path.c_str(), nullptr);
    std::string result = real != nullptr ? real : "";
    std::free(real);
    return result;
  }
};

TEST_F(DirectoryCommandsTest, ListsEverySubdirectoryThenTheMatchingFiles) {
  ASSERT_EQ(mkdir("media", 0755), 0);
  WriteFile("a.png", "");
  WriteFile("b.txt", "");
  StringArray names;
  // One matching file and three directories give 1 + 3 * 65536. The directories' own order is not
  // fixed, so they are sorted before comparing.
  EXPECT_EQ(LISTDIRECTORY("*.png", names), 1 + 3 * 65536.0);
  std::vector<std::string> listed = Names(names);
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[3], "a.png");
  listed.pop_back();
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{".", "..", "media"}));

  // An empty pattern matches no file, while "*" matches both.
  EXPECT_EQ(LISTDIRECTORY("", names), 3 * 65536.0);
  EXPECT_EQ(names.Shape().size[0], 3);
  EXPECT_EQ(LISTDIRECTORY("*", names), 2 + 3 * 65536.0);
}

TEST_F(DirectoryCommandsTest, UnreadableDirectoryListsNothing) {
  ASSERT_EQ(mkdir("gone", 0755), 0);
  ASSERT_EQ(chdir("gone"), 0);
  // Removing the current directory by its full path leaves the process inside a deleted directory.
  // The listing then returns 0 and shrinks the array from 5 to 0 elements, and WORKDIR_S reports
  // "/".
  ASSERT_EQ(rmdir((path_ + "/gone").c_str()), 0);
  StringArray names;
  names.Dim(5);
  EXPECT_EQ(LISTDIRECTORY("*", names), 0.0);
  EXPECT_EQ(names.Shape().size[0], 0);
  EXPECT_STREQ(WORKDIR_S().CStr(), "/");
}

TEST_F(DirectoryCommandsTest, ChangesAndReportsTheWorkingDirectory) {
  ASSERT_EQ(mkdir("sub", 0755), 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(SETWORKDIR("missing"), 0.0);
  EXPECT_EQ(SETWORKDIR("sub"), 1.0);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(output, "chdir(\"missing\") = 0\nchdir(\"sub\") = 1\n");
  // WORKDIR_S ends with a slash. It is compared with realpath because the scratch path may pass
  // through symbolic links.
  EXPECT_EQ(std::string(WORKDIR_S().CStr()), RealPath(path_) + "/sub/");
  ASSERT_EQ(SETWORKDIR("/"), 1.0);
  EXPECT_STREQ(WORKDIR_S().CStr(), "/");
}

TEST_F(DirectoryCommandsTest, RemovesFilesAndEmptyDirectories) {
  WriteFile("file.txt", "x");
  ASSERT_EQ(mkdir("empty", 0755), 0);
  ASSERT_EQ(mkdir("full", 0755), 0);
  WriteFile("full/keep.txt", "x");
  // Files and empty directories go, while the non-empty "full" and the missing name are left as
  // they are.
  for (const char* name : {"file.txt", "empty", "full", "missing"}) REMOVEFILE(name);
  EXPECT_EQ(ListNames("."), std::vector<std::string>{"full"});
  EXPECT_EQ(IsDirectory("full"), 1);
  EXPECT_EQ(IsDirectory("full/keep.txt"), 0);
  EXPECT_EQ(IsDirectory("missing"), 0);
}

}  // namespace
