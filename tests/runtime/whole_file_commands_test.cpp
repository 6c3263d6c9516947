/*
 * Checks the whole-file commands in a scratch directory: presence, length and copying. Source
 * names are found without regard to case, so "data.bin" finds Data.BIN. A copy replaces the
 * destination's contents entirely. A copy whose source is missing, is a directory, or is the
 * destination under another case changes nothing.
 */
#include "runtime/whole_file_commands.h"

#include <sys/stat.h>

#include "tests/support/scratch_directory.h"

namespace {

class WholeFileCommandsTest : public ScratchDirectoryTest {};

TEST_F(WholeFileCommandsTest, PresenceAndLengthWithoutCase) {
  WriteFile("Data.BIN", std::string(5000, 'x'));
  WriteFile("empty", "");
  const struct {
    const char* name;
    double present;
    double length;
  } cases[] = {{"data.bin", 1.0, 5000.0}, {"Data.BIN", 1.0, 5000.0}, {"empty", 1.0, 0.0}, {"missing", 0.0, 0.0}, {"", 0.0, 0.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(FILEPRESENT(c.name), c.present) << c.name;
    EXPECT_EQ(FILELENGTH(c.name), c.length) << c.name;
  }
}

TEST_F(WholeFileCommandsTest, DuplicateCopiesAcrossBlocks) {
  std::string content;
  // 10000 bytes that cycle through every byte value, including 0, so the copy must be byte-exact.
  for (int i = 0; i < 10000; ++i) content += static_cast<char>(i * 7);
  WriteFile("Source.dat", content);
  // The older, longer destination must be replaced entirely, with no tail left over.
  WriteFile("copy.dat", "something longer than nothing, to be replaced entirely");
  DUPLICATEFILE("source.DAT", "copy.dat");
  EXPECT_EQ(ReadFile("copy.dat"), content);
  DUPLICATEFILE("Source.dat", "fresh.dat");
  EXPECT_EQ(ReadFile("fresh.dat"), content);
}

TEST_F(WholeFileCommandsTest, DuplicateOfAMissingSourceDoesNothing) {
  WriteFile("keep.dat", "keep");
  DUPLICATEFILE("missing.dat", "keep.dat");
  EXPECT_EQ(ReadFile("keep.dat"), "keep");
}

TEST_F(WholeFileCommandsTest, DuplicateOntoTheSourceKeepsIt) {
  WriteFile("save.dat", "precious");
  // Each spelling names the source itself. Its bytes must survive, and no second file may be
  // created.
  for (const char* destination : {"SAVE.DAT", "save.dat", "Save.Dat"}) {
    DUPLICATEFILE("save.dat", destination);
    EXPECT_EQ(ReadFile("save.dat"), "precious") << destination;
  }
  EXPECT_EQ(ListNames("."), std::vector<std::string>{"save.dat"});
}

TEST_F(WholeFileCommandsTest, FailedCopyLeavesNoDestination) {
  ASSERT_EQ(mkdir("folder", 0755), 0);
  // A directory as the source leaves no destination file behind.
  DUPLICATEFILE("folder", "copy.dat");
  EXPECT_FALSE(Exists("copy.dat"));
}

}  // namespace
