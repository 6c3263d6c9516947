#include "runtime/file_replace.h"

#include <sys/stat.h>

#include "tests/support/scratch_directory.h"

namespace {

class FileReplaceTest : public ScratchDirectoryTest {};

bool WriteNew(FILE* file) { return std::fputs("new contents", file) != EOF; }

TEST_F(FileReplaceTest, ReplacesTheWholeFileKeepingItsPermissions) {
  WriteFile("save.ini", "old contents that were longer than the new ones");
  ASSERT_EQ(chmod("save.ini", 0640), 0);
  EXPECT_TRUE(ReplaceFileContents("save.ini", WriteNew));
  EXPECT_EQ(ReadFile("save.ini"), "new contents");
  struct stat info {};
  ASSERT_EQ(stat("save.ini", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ListNames("."), std::vector<std::string>{"save.ini"});
}

TEST_F(FileReplaceTest, FindsTheTargetWithoutCaseOrCreatesIt) {
  WriteFile("Save.INI", "old");
  EXPECT_TRUE(ReplaceFileContents("save.ini", WriteNew));
  EXPECT_TRUE(ReplaceFileContents("fresh.ini", WriteNew));
  EXPECT_EQ(ReadFile("Save.INI"), "new contents");
  EXPECT_EQ(ReadFile("fresh.ini"), "new contents");
  EXPECT_EQ(ListNames("."), (std::vector<std::string>{"Save.INI", "fresh.ini"}));
}

TEST_F(FileReplaceTest, FailedWriteKeepsTheOldFile) {
  WriteFile("save.ini", "old");
  testing::internal::CaptureStdout();
  const bool replaced = ReplaceFileContents("save.ini", [](FILE* file) {
    std::fputs("half of it", file);
    return false;
  });
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(replaced);
  EXPECT_EQ(ReadFile("save.ini"), "old");
  EXPECT_EQ(ListNames("."), std::vector<std::string>{"save.ini"});
  EXPECT_NE(output.find("can't write to file: save.ini\n"), std::string::npos) << output;
}

TEST_F(FileReplaceTest, MissingDirectoryFails) {
  EXPECT_FALSE(ReplaceFileContents("nodir/save.ini", WriteNew));
  EXPECT_TRUE(ListNames(".").empty());
}

}  // namespace
