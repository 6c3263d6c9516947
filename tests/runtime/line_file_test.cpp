/*
 * Checks the line-file commands against files in a scratch directory. The commands keep one file's
 * lines in memory at a time, answer reads and writes from that copy, and write it back with CRLF
 * endings when a different file is named or FlushEverything runs. Each test starts with the
 * recorded error code at 0. TearDown flushes before the directory is removed, so the held file is
 * written while its directory still exists and nothing is held into the next test.
 */
#include "runtime/line_file.h"

#include <sys/stat.h>

#include "runtime/error_exit.h"
#include "runtime/runtime_state.h"
#include "tests/support/scratch_directory.h"

namespace {

class LineFileTest : public ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    // Cleared so that the checks for errors 3 and 7 only see what the test's own calls recorded.
    gRuntime.errorCode = 0.0;
  }
  void TearDown() override {
    FlushEverything();  // the held file is written back and forgotten
    ScratchDirectoryTest::TearDown();
  }

  // If stat fails, info stays zeroed, so the answer is 0. A changed inode shows that the file was
  // replaced, not just read.
  static ino_t InodeOf(const std::string& name) {
    struct stat info {};
    stat(name.c_str(), &info);
    return info.st_ino;
  }
};

TEST_F(LineFileTest, ReadsLinesWithoutTheirControlTail) {
  // Expected: trailing CR and tab bytes are dropped, but leading and inner spaces stay. An empty
  // line and any index past the last line read as NO_DATA without an error. The index 0.9 is
  // truncated to 0.
  WriteFile("list.txt", "first\r\n  spaced  \r\ntabbed\t\t\r\n\r\n42 apples\n");
  const struct {
    double index;
    const char* text;
  } cases[] = {{0, "first"}, {1, "  spaced  "}, {2, "tabbed"}, {3, "NO_DATA"}, {4, "42 apples"}, {5, "NO_DATA"}, {255, "NO_DATA"}, {0.9, "first"}};
  for (const auto& c : cases) EXPECT_STREQ(LINEFILEGET_S("list.txt", c.index).CStr(), c.text) << c.index;
  EXPECT_STREQ(LINEFILEGET_S("list.txt", 1).CStr(), "  spaced  ");
  // The numeric read takes the leading number of the line, so "42 apples" gives 42, and a NO_DATA
  // line gives 0.
  EXPECT_EQ(LINEFILEGET("list.txt", 4.0), 42.0);
  EXPECT_EQ(LINEFILEGET("list.txt", 3.0), 0.0);
  EXPECT_EQ(gRuntime.errorCode, 0.0);
}

TEST_F(LineFileTest, WritesBackLinesUpToTheHighestUsed) {
  WriteFile("list.txt", "a\nb\nc\n");
  // Writing slot 10 of a three-line file makes the held copy 11 lines long. Slots 3 to 9 come back
  // as seven empty CRLF lines.
  LINEFILEPUT("list.txt", 10, "ten");
  // A number written to a line is stored as its text, so 2.5 is written back as "2.5".
  LINEFILEPUT("list.txt", 1.0, 2.5);
  EXPECT_EQ(ReadFile("list.txt"), "a\nb\nc\n") << "nothing is written before a switch";
  // Naming a different file is what makes the held list.txt be written back.
  LINEFILEGET_S("other.txt", 0);
  EXPECT_EQ(ReadFile("list.txt"), "a\r\n2.5\r\nc\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nten\r\n");
}

TEST_F(LineFileTest, WriteBackReportsAsAFileWrittenAfresh) {
  WriteFile("list.txt", "a\n");
  LINEFILEPUT("list.txt", 0, "b");
  // The exact trace printed while flushing is pinned. It shows a failed read-open of list.txt
  // followed by a plain open in write mode.
  testing::internal::CaptureStdout();
  FlushEverything();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "fopen(\"list.txt\", \"rb\") failed.\nGetNoCaseName4Input - bailing out\n"
            "ok, write mode - simply fopen now (1)\n");
  EXPECT_EQ(ReadFile("list.txt"), "b\r\n");
}

TEST_F(LineFileTest, InvalidIndexRecordsError7AndKeepsTheHeldFile) {
  WriteFile("list.txt", "a\n");
  LINEFILEPUT("list.txt", 0, "changed");
  // 256, 300 and -1 are all outside 0 to 255. They record error 7, read NO_DATA, and do not switch
  // files: other.txt is neither loaded nor created, and the unflushed change to list.txt is still
  // held.
  for (double index : {256.0, 300.0, -1.0}) {
    gRuntime.errorCode = 0.0;
    EXPECT_STREQ(LINEFILEGET_S("other.txt", index).CStr(), "NO_DATA") << index;
    EXPECT_EQ(gRuntime.errorCode, 7.0) << index;
    LINEFILEPUT("other.txt", index, "x");
  }
  EXPECT_STREQ(LINEFILEGET_S("list.txt", 0).CStr(), "changed");
  EXPECT_FALSE(Exists("other.txt"));
}

TEST_F(LineFileTest, FileThatCannotBeLoadedRecordsError3AndIsNotRetried) {
  // A file that cannot be read gives NO_FILE and error 3. It stays held as an empty file, so a
  // copy that appears later is not read. Flushing writes only the held lines over it.
  EXPECT_STREQ(LINEFILEGET_S("new.txt", 0).CStr(), "NO_FILE");
  EXPECT_EQ(gRuntime.errorCode, 3.0);
  WriteFile("new.txt", "appeared later\n");
  EXPECT_STREQ(LINEFILEGET_S("new.txt", 0).CStr(), "NO_DATA");
  LINEFILEPUT("new.txt", 1, "created");
  FlushEverything();
  EXPECT_EQ(ReadFile("new.txt"), "\r\ncreated\r\n");
}

TEST_F(LineFileTest, HoldsAtMost256Lines) {
  std::string content;
  for (int i = 0; i < 300; ++i) content += std::to_string(i) + "\n";
  WriteFile("long.txt", content);
  // Only the first 256 lines are kept, and slot 255 holds the 256th line.
  EXPECT_STREQ(LINEFILEGET_S("long.txt", 255).CStr(), "255");
}

TEST_F(LineFileTest, LongTextIsCutToTheSlot) {
  LINEFILEPUT("cut.txt", 0, BasicString(std::string(2000, 'x').c_str()));
  // Text of 2000 bytes is cut to 1023 bytes, both when read back and in the written file.
  EXPECT_EQ(LINEFILEGET_S("cut.txt", 0).Length(), 1023u);
  FlushEverything();
  EXPECT_EQ(ReadFile("cut.txt"), std::string(1023, 'x') + "\r\n");
}

TEST_F(LineFileTest, LastLineWithoutLineFeedSurvivesARewrite) {
  // The last 64 bytes have no line feed but still form a line, and it is written back with CRLF.
  WriteFile("list.txt", "a\n" + std::string(64, 'b'));
  LINEFILEPUT("list.txt", 0, "A");
  FlushEverything();
  EXPECT_EQ(ReadFile("list.txt"), "A\r\n" + std::string(64, 'b') + "\r\n");
}

TEST_F(LineFileTest, NamesAreComparedExactly) {
  WriteFile("list.txt", "lower\n");
  WriteFile("LIST.TXT", "upper\n");
  LINEFILEPUT("list.txt", 0, "changed");
  // Names match only byte for byte. On a case-sensitive file system, LIST.TXT is a separate file,
  // and switching to it writes back list.txt.
  EXPECT_STREQ(LINEFILEGET_S("LIST.TXT", 0).CStr(), "upper");
  EXPECT_EQ(ReadFile("list.txt"), "changed\r\n");
}

TEST_F(LineFileTest, UnchangedFileIsNotRewritten) {
  WriteFile("list.txt", "a\n");
  const ino_t before = InodeOf("list.txt");
  LINEFILEGET_S("list.txt", 0);
  LINEFILEGET_S("other.txt", 0);
  // The inode shows that no new file replaced list.txt. The bytes, still LF-only, show that it was
  // not rewritten in place.
  EXPECT_EQ(InodeOf("list.txt"), before);
  EXPECT_EQ(ReadFile("list.txt"), "a\n");
}

}  // namespace
