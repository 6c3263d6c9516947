/*
 * These tests check ReplaceFileContents. It takes a target name and a writer callback, finds the
 * target without case or makes a new file, and puts the callback's output in place of the old
 * contents while keeping the permission bits. A callback returning false leaves the old file as it
 * was. In every case checked, the directory holds no extra file afterwards. The messages printed
 * are those of a file written afresh.
 */
#include "runtime/file_replace.h"

#include <sys/stat.h>

#include "tests/support/scratch_directory.h"

namespace {

class FileReplaceTest : public ScratchDirectoryTest {};

// Success is reported only when fputs did not fail, and ReplaceFileContents acts on that return.
bool WriteNew(FILE* file) { return std::fputs("new contents", file) != EOF; }

TEST_F(FileReplaceTest, ReplacesTheWholeFileKeepingItsPermissions) {
  WriteFile("save.ini", "old contents that were longer than the new ones");
  // 0640 differs from the usual default, so the check below shows the mode was carried over. The
  // 07777 mask drops the file-type bits.
  ASSERT_EQ(chmod("save.ini", 0640), 0);
  EXPECT_TRUE(ReplaceFileContents("save.ini", WriteNew));
  EXPECT_EQ(ReadFile("save.ini"), "new contents");
  struct stat info {};
  ASSERT_EQ(stat("save.ini", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // Only the target remains, so no working file is left behind.
  EXPECT_EQ(ListNames("."), std::vector<std::string>{"save.ini"});
}

TEST_F(FileReplaceTest, FindsTheTargetWithoutCaseOrCreatesIt) {
  WriteFile("Save.INI", "old");
  EXPECT_TRUE(ReplaceFileContents("save.ini", WriteNew));
  EXPECT_TRUE(ReplaceFileContents("fresh.ini", WriteNew));
  EXPECT_EQ(ReadFile("Save.INI"), "new contents");
  EXPECT_EQ(ReadFile("fresh.ini"), "new contents");
  // The found file keeps its spelling "Save.INI", and the new one gets the name as asked.
  EXPECT_EQ(ListNames("."), (std::vector<std::string>{"Save.INI", "fresh.ini"}));
}

TEST_F(FileReplaceTest, FailedWriteKeepsTheOldFile) {
  WriteFile("save.ini", "old");
  testing::internal::CaptureStdout();
  // Part of the text was written before the false return, yet the old contents must survive.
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

// The messages are those of deleting the file and opening it for writing
// afresh, whatever is on disk before.
TEST_F(FileReplaceTest, ReportsAsAWriteOfTheFileAfresh) {
  ASSERT_EQ(mkdir("sub", 0755), 0);
  const char kBailing[] = "GetNoCaseName4Input - bailing out\n";
  const char kInFolder[] = "internal error: relative pathname and non-matching case sensitivity\n";
  const char kWritten[] = "ok, write mode - simply fopen now (1)\n";
  struct Case {
    const char* what;
    const char* onDisk;  // null: nothing
    const char* name;
    std::string output;
    bool replaced;
  };
  // Even a name matching exactly starts with the failed-fopen and bailing lines. Only another
  // spelling skips the write-mode line, because the lookup finds Other.INI. A missing folder ends
  // with the write failure and false.
  const Case cases[] = {
      {"a file that is there", "save.ini", "save.ini",
       std::string("fopen(\"save.ini\", \"rb\") failed.\n") + kBailing + kWritten, true},
      {"a file not there yet", nullptr, "fresh.ini",
       std::string("fopen(\"fresh.ini\", \"rb\") failed.\n") + kBailing + kWritten, true},
      {"a file in a folder", "sub/save.ini", "sub/save.ini",
       std::string("fopen(\"sub/save.ini\", \"rb\") failed.\n") + kInFolder + kBailing + kWritten, true},
      {"another spelling", "Other.INI", "other.ini",
       "fopen(\"other.ini\", \"rb\") failed.\ncan open(\"Other.INI\") luckily\n", true},
      {"a folder that is not there", nullptr, "nodir/save.ini",
       std::string("fopen(\"nodir/save.ini\", \"rb\") failed.\n") + kInFolder +
           "cannot read directory nodir - watch case sensitivity for directory names!\n" + kBailing +
           "ok, write mode - simply fopen now (0)\ncan't write to file: nodir/save.ini\n",
       false},
  };
  for (const Case& c : cases) {
    // The cases share one scratch directory, and their distinct names keep them apart.
    if (c.onDisk != nullptr) WriteFile(c.onDisk, "old");
    testing::internal::CaptureStdout();
    EXPECT_EQ(ReplaceFileContents(c.name, WriteNew), c.replaced) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.what;
  }
}

TEST_F(FileReplaceTest, MissingDirectoryFails) {
  EXPECT_FALSE(ReplaceFileContents("nodir/save.ini", WriteNew));
  // Nothing is created when the directory is missing.
  EXPECT_TRUE(ListNames(".").empty());
}

}  // namespace
