/*
 * These tests check ReadTextLine and FileChannel::OpenForReading. ReadTextLine reads one line from
 * an open FILE into a buffer of kTextLineBufferSize bytes. It reports the bytes consumed and
 * whether the end of the file was hit. Lines split at LF, one CR before the LF or at the end of
 * the file is dropped, and lines longer than 1024 bytes come back in 1024-byte pieces.
 */
#include "runtime/file_channel.h"

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

namespace {

// This is one call's result: the buffer text, the end flag and the count of bytes consumed.
struct LineRead {
  std::string text;
  bool endOfFile;
  int64_t consumed;
};

// Reads lines until the end of the file, as the channels do.
std::vector<LineRead> ReadAllLines(const std::string& name) {
  // Before each call the buffer is filled with 'x', so a missing terminator shows. The loop stops
  // at the first call reporting the end, and that call's entry is kept too, so the list holds one
  // entry more than the file has lines.
  std::vector<LineRead> lines;
  FILE* file = std::fopen(name.c_str(), "rb");
  char buffer[kTextLineBufferSize];
  for (;;) {
    std::memset(buffer, 'x', sizeof buffer);
    const TextLineRead read = ReadTextLine(file, buffer);
    EXPECT_EQ(buffer[kTextLineMax], 0) << "the buffer always ends with a NUL";
    lines.push_back({buffer, read.endOfFile, read.consumed});
    if (read.endOfFile) break;
  }
  std::fclose(file);
  return lines;
}

class TextLineTest : public ScratchDirectoryTest {};

TEST_F(TextLineTest, SplitsAtLineFeedsAndDropsOneCarriageReturn) {
  WriteFile("t.txt", std::string("ab\r\ncd", 6));
  const std::vector<LineRead> lines = ReadAllLines("t.txt");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "ab");
  // 4 counts the CR and the LF after "ab".
  EXPECT_EQ(lines[0].consumed, 4);
  EXPECT_EQ(lines[1].text, "cd");
  EXPECT_EQ(lines[1].consumed, 3) << "the end of the file counts one byte past it";
  EXPECT_TRUE(lines[2].endOfFile);
}

TEST_F(TextLineTest, LinesAtThePartAndBufferBoundaries) {
  // The cases sit at 63–65 and 127–128 bytes and at 1023–1024 bytes. A line of exactly 1024 bytes
  // fills the buffer before the LF is read, so the LF then ends an extra empty line. In "a\r\r\n"
  // only the CR right before the LF is dropped.
  const struct {
    const char* what;
    std::string file;
    std::vector<std::string> lines;
  } cases[] = {
      {"63 bytes, CR ending the first part", std::string(63, 'a') + "\r\nz", {std::string(63, 'a'), "z"}},
      {"64 bytes then LF", std::string(64, 'b') + "\nz", {std::string(64, 'b'), "z"}},
      {"65 bytes then CR LF", std::string(65, 'c') + "\r\n", {std::string(65, 'c')}},
      {"1023 bytes then LF", std::string(1023, 'd') + "\nz", {std::string(1023, 'd'), "z"}},
      {"1024 bytes then LF", std::string(1024, 'e') + "\nz", {std::string(1024, 'e'), "", "z"}},
      {"1500 bytes", std::string(1500, 'f'), {std::string(1024, 'f'), std::string(476, 'f')}},
      {"64 bytes at the end", "z\n" + std::string(64, 'g'), {"z", std::string(64, 'g')}},
      {"128 bytes and CR at the end", std::string(127, 'h') + "\r", {std::string(127, 'h')}},
      {"exactly 1024 bytes", std::string(1024, 'i'), {std::string(1024, 'i')}},
      {"CR CR LF", "a\r\r\n", {"a\r"}},
      {"lone CR", "\r\n", {""}},
      {"empty lines", "\n\n", {"", ""}},
  };
  for (const auto& c : cases) {
    WriteFile("t.txt", c.file);
    const std::vector<LineRead> lines = ReadAllLines("t.txt");
    ASSERT_EQ(lines.size(), c.lines.size() + 1) << c.what;
    int64_t consumed = 0;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, c.lines[i]) << c.what << " line " << i;
      consumed += lines[i].consumed;
    }
    EXPECT_TRUE(lines.back().endOfFile) << c.what;
    // Only a lower bound is checked, because the end of the file adds one byte past it.
    EXPECT_GE(consumed, static_cast<int64_t>(c.file.size())) << c.what;
  }
}

TEST_F(TextLineTest, OpensWithoutCaseAndMeasuresTheSize) {
  WriteFile("Settings.TXT", "12345");
  FileChannel channel;
  // A lowercase name opens "Settings.TXT". The size comes from the file and reading starts at 0,
  // while a failed open clears the file and the size.
  ASSERT_TRUE(channel.OpenForReading("settings.txt"));
  EXPECT_EQ(channel.size, 5);
  EXPECT_EQ(channel.readPosition, 0);
  EXPECT_FALSE(channel.OpenForReading("missing.txt"));
  EXPECT_EQ(channel.file, nullptr);
  EXPECT_EQ(channel.size, 0);
}

}  // namespace
