/*
 * Exercises the numbered file channels, 0 to 7, in a scratch directory. Each channel is opened for
 * writing (mode 0) or reading (mode 1) and is then used by the typed read and write commands. A
 * channel number outside the table is error 7. A failed or mismatched transfer, such as reading
 * past the end, using a closed channel or going against the open mode, is error 3. File names are
 * matched without regard to case.
 */
#include "runtime/channel_commands.h"

#include <cmath>
#include <string>

#include "tests/support/exit_expectations.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/scratch_directory.h"

namespace {

const double kNaN = std::nan("");
const double kInfinity = HUGE_VAL;

class ChannelCommandsTest : public ScratchDirectoryTest {
 protected:
  // Channels are closed before the scratch directory is torn down, so no file is still open while
  // it is removed and no channel carries over into the next test.
  void TearDown() override {
    CloseAllChannels();
    ScratchDirectoryTest::TearDown();
  }
};

TEST_F(ChannelCommandsTest, IntegersAndDoublesInTheirStoredByteOrder) {
  ASSERT_EQ(OPENCHANNEL(0, "out.bin", 0), 1.0);
  FILEWRITELONG(0, 70000);
  FILEWRITEBYTE(0, -5);
  FILEWRITEBYTE(0, 300.9);
  FILEWRITEWORD(0, 65537);
  FILEWRITEWORD(0, kNaN);
  FILEWRITELONG(0, 1e20);
  FILEWRITEDOUBLE(0, 1.02);
  CLOSECHANNEL(0);
  // 22 bytes: long 4, two bytes 1 each, two words 2 each, long 4, double 8.
  EXPECT_EQ(ReadFile("out.bin"), std::string("\x70\x11\x01\x00"
                                             "\x00"
                                             "\x2C"
                                             "\x01\x00"
                                             "\x00\x00"
                                             "\xFF\xFF\xFF\xFF"
                                             "\xEB\x51\xF0\x3F\x52\xB8\x1E\x85",
                                             22));

  // The read-back shows how values were stored: −5 as a byte becomes 0, and 300.9 becomes 44 (300
  // modulo 256). As words, 65537 becomes 1 and NaN becomes 0. The long 1e20 becomes 4294967295.
  ASSERT_EQ(OPENCHANNEL(3, "out.bin", 1), 1.0);
  EXPECT_EQ(FILEREADLONG(3), 70000.0);
  EXPECT_EQ(FILEREADBYTE(3), 0.0);
  EXPECT_EQ(FILEREADBYTE(3), 44.0);
  EXPECT_EQ(FILEREADWORD(3), 1.0);
  EXPECT_EQ(FILEREADWORD(3), 0.0);
  // FILEATEND is 0 while bytes remain and turns 1 only after the last one is read.
  EXPECT_EQ(FILEATEND(3), 0.0);
  EXPECT_EQ(FILEREADLONG(3), 4294967295.0);
  EXPECT_EQ(FILEREADDOUBLE(3), 1.02);
  EXPECT_EQ(FILEATEND(3), 1.0);
}

// A program that the hand-over to the menu or LAUNCHPROGRAM starts
// inherits no open channel.
TEST_F(ChannelCommandsTest, OpenChannelsAreClosedOnExec) {
  WriteFile("in.txt", "line\r\n");
  ASSERT_EQ(OPENCHANNEL(0, "out.txt", 0), 1.0);
  ASSERT_EQ(OPENCHANNEL(1, "in.txt", 1), 1.0);
  // None of the descriptors that a started program would inherit may lie under the scratch
  // directory.
  for (const std::string& file : InheritableFiles()) {
    EXPECT_EQ(file.find(path_), std::string::npos) << file << " is inherited";
  }
}

TEST_F(ChannelCommandsTest, RawDoublesKeepEveryBit) {
  // The list includes −0, a subnormal and both infinities. The signbit check separates −0 from 0,
  // which == cannot.
  const double values[] = {0.0, -0.0, -1.5, 1e-310, kInfinity, -kInfinity, 123456789.125};
  ASSERT_EQ(OPENCHANNEL(1, "d.bin", 0), 1.0);
  for (double value : values) FILEWRITEDOUBLE(1, value);
  // Opening channel 1 again replaces the writer with a reader of the same file.
  ASSERT_EQ(OPENCHANNEL(1, "d.bin", 1), 1.0);
  for (double value : values) {
    const double read = FILEREADDOUBLE(1);
    EXPECT_EQ(std::signbit(read), std::signbit(value));
    EXPECT_EQ(read, value);
  }
}

TEST_F(ChannelCommandsTest, StringsTextLinesAndNumbers) {
  ASSERT_EQ(OPENCHANNEL(7, "t.txt", 0), 1.0);
  FILEWRITESTR(7, "raw");
  FILEWRITETEXTLINE(7, "");
  FILEWRITETEXTLINE(7, "second line");
  FILEWRITENUMBER(7, 0.5);
  FILEWRITENUMBER(7, -2);
  CLOSECHANNEL(7);
  // FILEWRITESTR adds no line end, FILEWRITETEXTLINE adds CR LF, and numbers are written as text
  // lines using the number text of a string.
  EXPECT_EQ(ReadFile("t.txt"), "raw\r\nsecond line\r\n.5\r\n-2\r\n");

  // "T.TXT" opens the file written as "t.txt".
  ASSERT_EQ(OPENCHANNEL(7, "T.TXT", 1), 1.0);
  EXPECT_STREQ(FILEREADSTR(7, 3).CStr(), "raw");
  // After FILEREADSTR takes "raw", the rest of that first line is empty, so the next text line is
  // "".
  EXPECT_STREQ(FILEREADTEXTLINE(7).CStr(), "");
  EXPECT_STREQ(FILEREADTEXTLINE(7).CStr(), "second line");
  EXPECT_EQ(FILEREADNUMBER(7), 0.5);
  EXPECT_EQ(FILEREADNUMBER(7), -2.0);
  EXPECT_EQ(FILEATEND(7), 1.0);
}

TEST_F(ChannelCommandsTest, TextLinesEndAtTheEndOfTheFile) {
  WriteFile("lines.txt", std::string("ab\r\ncd", 6));
  ASSERT_EQ(OPENCHANNEL(2, "lines.txt", 1), 1.0);
  EXPECT_STREQ(FILEREADTEXTLINE(2).CStr(), "ab");
  EXPECT_EQ(FILEATEND(2), 0.0);
  EXPECT_STREQ(FILEREADTEXTLINE(2).CStr(), "cd");
  EXPECT_EQ(FILEATEND(2), 1.0);
  // The last line has no terminator and still reads as "cd". A further read then fails with error
  // 3.
  EXPECT_RUNTIME_ERROR(FILEREADTEXTLINE(2), 3);
}

TEST_F(ChannelCommandsTest, LongTextLines) {
  WriteFile("long.txt", std::string(63, 'a') + "\r\n" + std::string(1024, 'b') + "\n" + std::string(1500, 'c'));
  ASSERT_EQ(OPENCHANNEL(0, "long.txt", 1), 1.0);
  // A single "\n" also ends a line. A line of exactly 1024 characters comes back whole, and its
  // terminator is then read as a following empty line. The 1500-character line comes back in parts
  // of 1024 and 476.
  EXPECT_EQ(std::string(FILEREADTEXTLINE(0).CStr()), std::string(63, 'a'));
  const BasicString full = FILEREADTEXTLINE(0);
  EXPECT_EQ(full.Length(), 1024u);
  EXPECT_EQ(std::string(full.CStr()), std::string(1024, 'b'));
  EXPECT_STREQ(FILEREADTEXTLINE(0).CStr(), "");
  EXPECT_EQ(FILEREADTEXTLINE(0).Length(), 1024u);
  EXPECT_EQ(FILEREADTEXTLINE(0).Length(), 476u);
  EXPECT_EQ(FILEATEND(0), 1.0);
}

TEST_F(ChannelCommandsTest, ReadStrStopsAtANulButConsumesEveryByte) {
  WriteFile("s.bin", std::string("ab\0cd", 5));
  ASSERT_EQ(OPENCHANNEL(4, "s.bin", 1), 1.0);
  // All 5 bytes are consumed, but the string ends at the zero byte.
  const BasicString read = FILEREADSTR(4, 5);
  EXPECT_STREQ(read.CStr(), "ab");
  EXPECT_EQ(read.Length(), 2u);
  EXPECT_EQ(FILEATEND(4), 1.0);
}

TEST_F(ChannelCommandsTest, ReadStrOfNothingTouchesNoChannel) {
  for (double n : {0.0, -3.0, -kInfinity, kNaN, 0.9}) {
    // A count below 1 (0.9, NaN and −∞ included) returns an empty string without touching the
    // channel, so channel 99 raises no error.
    EXPECT_EQ(FILEREADSTR(99, n).Length(), 0u) << n;
  }
}

TEST_F(ChannelCommandsTest, OpeningAgainClosesTheOldFile) {
  WriteFile("a.txt", "a\n");
  ASSERT_EQ(OPENCHANNEL(5, "a.txt", 1), 1.0);
  // Opening fails on the missing file and returns 0, and the file that was open before is closed
  // anyway.
  EXPECT_EQ(OPENCHANNEL(5, "missing.txt", 1), 0.0);
  EXPECT_RUNTIME_ERROR(FILEREADBYTE(5), 3);
}

TEST_F(ChannelCommandsTest, WritingReplacesAFileOfAnotherCase) {
  WriteFile("Settings.TXT", "old contents that are longer");
  // Writing to "settings.txt" truncates and rewrites the existing "Settings.TXT" instead of
  // creating a second file.
  ASSERT_EQ(OPENCHANNEL(0, "settings.txt", 0), 1.0);
  FILEWRITESTR(0, "new");
  CloseAllChannels();
  EXPECT_EQ(ReadFile("Settings.TXT"), "new");
  EXPECT_FALSE(Exists("settings.txt"));
}

TEST_F(ChannelCommandsTest, ChannelOutsideTheTableIsError7) {
  // Only whole numbers from 0 to 7 are channels. Fractions, NaN and infinities are error 7, just
  // as 8 and −1 are.
  for (double channel : {8.0, -1.0, -0.5, 8.5, kNaN, kInfinity, -kInfinity}) {
    SCOPED_TRACE(channel);
    EXPECT_RUNTIME_ERROR(OPENCHANNEL(channel, "x", 1), 7);
    EXPECT_RUNTIME_ERROR(FILEATEND(channel), 7);
    EXPECT_RUNTIME_ERROR(FILEWRITEBYTE(channel, 1), 7);
    EXPECT_RUNTIME_ERROR(FILEREADSTR(channel, 1), 7);
  }
  EXPECT_RUNTIME_ERROR(CLOSECHANNEL(8), 7);
  EXPECT_RUNTIME_ERROR(FILEREADTEXTLINE(-1), 7);
  EXPECT_RUNTIME_ERROR(FILEWRITEDOUBLE(8, 1), 7);
}

TEST_F(ChannelCommandsTest, FailedTransfersAreError3) {
  WriteFile("three.bin", "abc");
  ASSERT_EQ(OPENCHANNEL(1, "three.bin", 1), 1.0);
  ASSERT_EQ(OPENCHANNEL(2, "w.bin", 0), 1.0);
  // The file has 3 bytes, so a 4-byte long, a double and a 4-byte string cannot be read. A huge
  // count is also error 3. Channel 0 was never opened. Channel 1 was opened for reading and
  // channel 2 for writing, so each fails when used the other way.
  EXPECT_RUNTIME_ERROR(FILEREADLONG(1), 3);
  EXPECT_RUNTIME_ERROR(FILEREADDOUBLE(1), 3);
  EXPECT_RUNTIME_ERROR(FILEREADSTR(1, 4), 3);
  EXPECT_RUNTIME_ERROR(FILEREADSTR(1, 1e18), 3);
  EXPECT_RUNTIME_ERROR(FILEREADBYTE(0), 3);
  EXPECT_RUNTIME_ERROR(FILEWRITEBYTE(0, 1), 3);
  EXPECT_RUNTIME_ERROR(FILEREADTEXTLINE(0), 3);
  EXPECT_RUNTIME_ERROR(FILEWRITESTR(2, ""), 3);
  EXPECT_RUNTIME_ERROR(FILEWRITEBYTE(1, 1), 3);
  EXPECT_RUNTIME_ERROR(FILEREADBYTE(2), 3);
}

}  // namespace
