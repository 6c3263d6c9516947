/*
 * These tests check GetNoCaseName4Input and OpenForWriting in a scratch tree. The lookup finds an
 * existing file whose last component matches without case, writes its real spelling into the
 * result and returns 1. Otherwise it returns 0 and leaves the result alone. Directory components
 * must match exactly. OpenForWriting reuses a found spelling or creates the plain name, and the
 * messages both print on standard output are compared word for word.
 */
#include "runtime/file_lookup.h"

#include <sys/stat.h>

#include <new>

#include "tests/support/failing_allocation.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/scratch_directory.h"

namespace {

class FileLookupTest : public ScratchDirectoryTest {
 protected:
  // The same small tree is rebuilt for every test before it runs.
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    ASSERT_EQ(mkdir("media", 0755), 0);
    ASSERT_EQ(mkdir("sounds", 0755), 0);
    WriteFile("README.txt", "readme");
    WriteFile("media/X.png", "x");
    WriteFile("sounds/bell.wav", "bell");
  }
};

TEST_F(FileLookupTest, MatchesOnlyTheLastComponentWithoutCase) {
  struct Case {
    const char* name;
    int found;
    const char* result;
  };
  // "MEDIA" and "SOUNDS" fail because directory parts must match exactly, and "nodir" fails
  // because no such directory exists.
  const Case cases[] = {
      {"README.txt", 1, "README.txt"},     {"Readme.TXT", 1, "README.txt"},
      {"media/x.PNG", 1, "media/X.png"},   {"media/X.png", 1, "media/X.png"},
      {"MEDIA/x.png", 0, "untouched"},     {"SOUNDS/bell.wav", 0, "untouched"},
      {"missing.txt", 0, "untouched"},
      {"nodir/readme.txt", 0, "untouched"},
  };
  for (const Case& c : cases) {
    // The result is preloaded, so a failed lookup must be seen to leave it as it was.
    std::string result = "untouched";
    EXPECT_EQ(GetNoCaseName4Input(c.name, result), c.found) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
  }
}

// A lookup that runs out of memory at its n-th allocation, for every n
// until one needs fewer, leaves no directory open. The entry's name is too
// long to be kept without an allocation of its own.
TEST_F(FileLookupTest, ALookupThatRunsOutOfMemoryLeavesNoDirectoryOpen) {
  WriteFile("media/A-Picture-With-A-Long-Name.png", "long");
  // n rises until a lookup finishes without running out. After each attempt the open descriptor
  // count must equal the count before it, so a directory opened during the lookup must be closed
  // even when an exception leaves it. Standard output is captured only to keep the messages quiet.
  for (size_t n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n);
    const size_t open = OpenDescriptors();
    std::string result;
    bool ranOut = false;
    testing::internal::CaptureStdout();
    {
      const FailingAllocation failing(n);
      try {
        // When an allocation fails, the exception skips this check, and the descriptor check below
        // still runs.
        EXPECT_EQ(GetNoCaseName4Input("media/a-picture-with-a-long-name.PNG", result), 1);
      } catch (const std::bad_alloc&) {
      }
      ranOut = failing.Happened();
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(OpenDescriptors(), open);
    if (!ranOut) break;
  }
}

TEST_F(FileLookupTest, AbsolutePathsKeepTheirDirectory) {
  std::string result;
  // Only the last component is respelled, and the absolute directory prefix stays as given.
  ASSERT_EQ(GetNoCaseName4Input((path_ + "/media/x.png").c_str(), result), 1);
  EXPECT_EQ(result, path_ + "/media/X.png");
}

TEST_F(FileLookupTest, NameMayBeTheResultsOwnText) {
  std::string path = "readme.txt";
  // Name and result share one buffer, so the lookup must be done reading the name before it writes
  // the result.
  ASSERT_EQ(GetNoCaseName4Input(path.c_str(), path), 1);
  EXPECT_EQ(path, "README.txt");
}

TEST_F(FileLookupTest, ReportsHowTheNameWasFound) {
  std::string result;
  testing::internal::CaptureStdout();
  GetNoCaseName4Input("media/x.PNG", result);
  GetNoCaseName4Input("nodir/a", result);
  const std::string output = testing::internal::GetCapturedStdout();
  // A plain fopen is tried first. A name with a directory then prints the internal error line
  // before that directory is scanned. A match reports "luckily", while an unreadable directory
  // adds its own line and then "bailing out".
  EXPECT_EQ(output,
            "fopen(\"media/x.PNG\", \"rb\") failed.\n"
            "internal error: relative pathname and non-matching case sensitivity\n"
            "can open(\"media/X.png\") luckily\n"
            "fopen(\"nodir/a\", \"rb\") failed.\n"
            "internal error: relative pathname and non-matching case sensitivity\n"
            "cannot read directory nodir - watch case sensitivity for directory names!\n"
            "GetNoCaseName4Input - bailing out\n");
}

TEST_F(FileLookupTest, WritingOverwritesAFileOfAnotherCase) {
  // The lookup finds README.txt, so writing goes over it and no file with the asked spelling
  // appears.
  FILE* file = OpenForWriting("readme.TXT");
  ASSERT_NE(file, nullptr);
  std::fputs("new", file);
  std::fclose(file);
  EXPECT_EQ(ReadFile("README.txt"), "new");
  EXPECT_FALSE(Exists("readme.TXT"));
}

TEST_F(FileLookupTest, WritingANewFileFallsBackToThePlainName) {
  testing::internal::CaptureStdout();
  FILE* file = OpenForWriting("fresh.bin");
  const std::string output = testing::internal::GetCapturedStdout();
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_TRUE(Exists("fresh.bin"));
  // "(1)" follows a plain fopen that succeeded. "(0)" marks one that failed and is followed by the
  // can't-write line.
  EXPECT_NE(output.find("ok, write mode - simply fopen now (1)\n"), std::string::npos) << output;
}

TEST_F(FileLookupTest, WritingWhereNoFileCanBeMadeFails) {
  testing::internal::CaptureStdout();
  FILE* file = OpenForWriting("nodir/file.bin");
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(file, nullptr);
  EXPECT_NE(output.find("ok, write mode - simply fopen now (0)\n"), std::string::npos) << output;
  EXPECT_NE(output.find("can't write to file: nodir/file.bin\n"), std::string::npos) << output;
}

}  // namespace
