/*
 * Checks ResolveDataFile on an ArchiveSource. A file found on disk under the requested name is
 * used as it is. Otherwise, the last component of the name is looked up case-insensitively in the
 * archive appended to archivePath. A found entry is unpacked to a "dmt" file in the GP2X_SD_DIR
 * directory, and that path is returned and kept in lastExtracted, to be deleted by the next
 * request. A miss gives 0 and prints "can't open(N): name", and an unusable archive also disables
 * the source. The fixture works in a scratch directory, with its "sd" subdirectory as the SD
 * directory.
 */
#include "runtime/archive_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

#include "platform/byte_order.h"
#include "runtime/runtime_state.h"
#include "tests/runtime/archive_builder.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/scratch_directory.h"

namespace {

const char kHost[] = "#!/bin/sh\necho a program\n";
const char kBell[] = "RIFF....WAVEfmt bell sound bell sound bell sound";

class ArchiveSourceTest : public ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    ASSERT_EQ(mkdir("sd", 0700), 0);
    sdDirectory_ = path_ + "/sd/";
    setenv("GP2X_SD_DIR", sdDirectory_.c_str(), 1);
    source_.archivePath = "game.gpe";
  }
  void TearDown() override {
    unsetenv("GP2X_SD_DIR");
    ScratchDirectoryTest::TearDown();
  }

  int Resolve(const char* name) { return ResolveDataFile(source_, name, result_); }
  // The resolution with what it printed.
  std::string ResolvePrinted(const char* name, int& found) {
    testing::internal::CaptureStdout();
    found = Resolve(name);
    return testing::internal::GetCapturedStdout();
  }

  ArchiveSource source_;
  // Starts as "untouched" so a test can tell whether a call wrote it. Misses and damaged entries
  // empty it, while calls on an unusable or disabled source leave it alone.
  std::string result_ = "untouched";
  std::string sdDirectory_;
};

TEST_F(ArchiveSourceTest, UnpacksTheEntryOfTheLastComponentFromEitherDirectoryPlacement) {
  for (DirectoryPlacement placement : {DirectoryPlacement::kFromStart, DirectoryPlacement::kFromEnd}) {
    // Forward slashes, backslashes and a different case all reach the entry. The temporary file's
    // name ends with the entry's name as the archive stores it.
    WriteFile("game.gpe", ArchiveBuilder(kHost).Add("title.png", "png bytes").Add("BELL.WAV", kBell).Build(placement));
    for (const char* name : {"media/sounds/bell.wav", "media\\sounds\\bell.wav", "Bell.Wav"}) {
      ASSERT_EQ(Resolve(name), 1) << name;
      EXPECT_EQ(result_.rfind(sdDirectory_ + "dmt", 0), 0u) << result_;
      EXPECT_EQ(result_.substr(result_.size() - 8), "BELL.WAV");
      EXPECT_EQ(ReadFile(result_), kBell);
      EXPECT_EQ(source_.lastExtracted, result_);
    }
  }
}

TEST_F(ArchiveSourceTest, TemporaryNameCarriesLettersOfOffsetAndStoredSize) {
  // An entry at offset 1000 with 300 stored bytes is named dmtYS<name>.
  std::string content;
  std::string stored;
  // Fills content with the high byte of a linear congruential sequence, trying lengths from 250
  // upward until the packed form is exactly 300 bytes. The ASSERT stops the test if no length
  // below 300 gives that.
  for (uint32_t length = 250, seed = 1; stored.size() != 300; ++length) {
    ASSERT_LT(length, 300u);
    content.clear();
    for (uint32_t i = 0; i < length; ++i) content += static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    stored = PackEntry(content);
  }
  WriteFile("game.gpe", ArchiveBuilder(std::string(1000, 'h')).AddStored("bell.wav", stored).Build(DirectoryPlacement::kFromStart));
  ASSERT_EQ(Resolve("bell.wav"), 1);
  EXPECT_EQ(result_, sdDirectory_ + "dmtYSbell.wav");
  EXPECT_EQ(ReadFile(result_), content);
}

TEST_F(ArchiveSourceTest, FileOnDiskWinsAndKeepsTheNameAsGiven) {
  WriteFile("game.gpe", ArchiveBuilder(kHost).Add("bell.wav", kBell).Build(DirectoryPlacement::kFromStart));
  WriteFile("Bell.WAV", "from disk");
  std::string name = "bell.wav";
  // The same string is both the name and the result: a disk hit leaves it exactly as given, and
  // the empty sd directory shows nothing was unpacked.
  ASSERT_EQ(ResolveDataFile(source_, name.c_str(), name), 1);
  EXPECT_EQ(name, "bell.wav");
  EXPECT_TRUE(ListNames("sd").empty());
}

TEST_F(ArchiveSourceTest, NextRequestDeletesThePreviousTemporaryFile) {
  WriteFile("game.gpe", ArchiveBuilder(kHost).Add("a.txt", "a").Add("b.txt", "b").Build(DirectoryPlacement::kFromEnd));
  WriteFile("disk.txt", "disk");
  // The followers are another entry, a disk file, a missing name and an empty name; even the
  // failing ones delete the previous temporary file.
  const char* followers[] = {"b.txt", "disk.txt", "missing.txt", ""};
  for (const char* follower : followers) {
    ASSERT_EQ(Resolve("a.txt"), 1);
    const std::string first = result_;
    Resolve(follower);
    EXPECT_FALSE(Exists(first)) << "after " << follower;
  }
  Resolve("b.txt");
  source_.DeleteLastExtracted();
  EXPECT_TRUE(ListNames("sd").empty());
}

TEST_F(ArchiveSourceTest, FirstRecordOfTheNameWins) {
  // Two records whose names differ only in case; the earlier one is used.
  WriteFile("game.gpe", ArchiveBuilder(kHost).Add("Dup.txt", "first").Add("dup.TXT", "second").Build(DirectoryPlacement::kFromStart));
  ASSERT_EQ(Resolve("DUP.txt"), 1);
  EXPECT_EQ(ReadFile(result_), "first");
}

TEST_F(ArchiveSourceTest, EmptyEntryUnpacksToAnEmptyFile) {
  WriteFile("game.gpe", ArchiveBuilder(kHost).Add("empty.txt", "").Build(DirectoryPlacement::kFromStart));
  ASSERT_EQ(Resolve("empty.txt"), 1);
  EXPECT_TRUE(Exists(result_));
  EXPECT_EQ(ReadFile(result_), "");
}

TEST_F(ArchiveSourceTest, MissingEntryLeavesTheSourceEnabled) {
  WriteFile("game.gpe", ArchiveBuilder(kHost).Add("a.txt", "a").Build(DirectoryPlacement::kFromStart));
  // A trailing separator leaves an empty last component, which misses without disabling the
  // source.
  const char* misses[] = {"b.txt", "media/", "media\\"};
  for (const char* miss : misses) {
    int found = -1;
    const std::string output = ResolvePrinted(miss, found);
    EXPECT_EQ(found, 0) << miss;
    EXPECT_EQ(result_, "") << miss;
    EXPECT_NE(output.find(std::string("can't open(3): ") + miss + "\n"), std::string::npos) << output;
  }
  EXPECT_TRUE(source_.enabled);
  EXPECT_EQ(Resolve("a.txt"), 1);
}

// An object file found only in the archive, unpacked with memory running
// out at its first, second, ... allocation until it needs fewer: the
// failure reaches the caller (the scene's loader reports it), the archive
// is closed whichever allocation failed, and no temporary file is left on
// the disk that the source does not know to delete.
TEST_F(ArchiveSourceTest, RunningOutOfMemoryWhileUnpackingLeavesTheArchiveClosedAndNoFileBehind) {
  const std::string object = ";QXW\n[objects]\ncount=0\n";
  WriteFile("game.gpe", ArchiveBuilder(kHost).Add("scene.qxw", object).Build(DirectoryPlacement::kFromEnd));
  // n rises until the resolution needs fewer than n allocations. That pass succeeds, which ends
  // the loop and is checked below.
  for (size_t n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n);
    const size_t open = OpenDescriptors();
    testing::internal::CaptureStdout();
    bool ranOut = false;
    {
      // Scoped so that allocations fail only during the resolution, not while the output is read
      // or the checks run.
      const FailingAllocation failing(n);
      try {
        Resolve("media/scene.qxw");
      } catch (const std::bad_alloc&) {
        // The loader's to report.
      }
      ranOut = failing.Happened();
    }
    testing::internal::GetCapturedStdout();
    // An unchanged count of open descriptors shows the archive was closed even when an allocation
    // failed.
    EXPECT_EQ(OpenDescriptors(), open);
    // Any file left in sd must be the one lastExtracted names, so the source can still delete it.
    for (const std::string& name : ListNames("sd")) EXPECT_EQ(sdDirectory_ + name, source_.lastExtracted);
    if (!ranOut) break;
  }
  EXPECT_EQ(ReadFile(result_), object);
}

TEST_F(ArchiveSourceTest, EmptyNameFailsAtOnce) {
  EXPECT_EQ(Resolve(""), 0);
  EXPECT_EQ(result_, "");
  EXPECT_EQ(Resolve(nullptr), 0);
}

TEST_F(ArchiveSourceTest, UnusableArchivesDisableTheSource) {
  const struct {
    const char* what;
    const char* archivePath;
    std::string archiveBytes;  // empty: no such file
    const char* message;
  } cases[] = {
      {"no archive path", "", "", "can't open(2): x.png\n"},
      {"archive file missing", "nothere.gpe", "", "can't open(1): x.png\n"},
      {"no tag", "plain.gpe", "a plain program without any archive at its end", ""},
      {"tag in another case", "plain.gpe", std::string("program bytes DMT\0\0\0\0", 21), ""},
  };
  for (const auto& c : cases) {
    if (!c.archiveBytes.empty()) WriteFile(c.archivePath, c.archiveBytes);
    ArchiveSource source;
    source.archivePath = c.archivePath;
    std::string result = "untouched";
    testing::internal::CaptureStdout();
    EXPECT_EQ(ResolveDataFile(source, "x.png", result), 0) << c.what;
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(source.enabled) << c.what;
    EXPECT_EQ(result, "untouched") << c.what;
    EXPECT_TRUE(output.size() >= std::strlen(c.message) &&
                output.compare(output.size() - std::strlen(c.message), std::string::npos, c.message) == 0)
        << c.what << ": " << output;

    // Once disabled, the source fails every request and prints code 0.
    testing::internal::CaptureStdout();
    EXPECT_EQ(ResolveDataFile(source, "x.png", result), 0) << c.what;
    output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("can't open(0): x.png\n"), std::string::npos) << c.what << ": " << output;
  }
}

TEST_F(ArchiveSourceTest, DamagedEntriesGiveZeroAndLeaveNoFile) {
  std::string hugeSize = PackEntry("abc");
  // The unpacked-size field is set to 0xFFFFFFFF, beyond the cap.
  StoreLittleEndian(0xFFFFFFFFu, reinterpret_cast<uint8_t*>(hugeSize.data()), 4);
  std::string overrun = PackEntry(std::string(500, 'z') + "tail");
  // The stream unpacks to 504 bytes, but the size field now claims only 50.
  StoreLittleEndian(50, reinterpret_cast<uint8_t*>(overrun.data()), 4);
  const std::string packed = PackEntry(kBell);
  const struct {
    const char* what;
    ArchiveBuilder archive;
  } cases[] = {
      {"stored size below 4", ArchiveBuilder(kHost).AddRecord("x.txt", 0, 3)},
      {"negative stored size", ArchiveBuilder(kHost).AddRecord("x.txt", 0, -8)},
      {"stored bytes beyond the file", ArchiveBuilder(kHost).AddRecord("x.txt", 10, 100000)},
      {"offset before the file", ArchiveBuilder(kHost).AddRecord("x.txt", -5, 8)},
      {"offset beyond the file", ArchiveBuilder(kHost).AddRecord("x.txt", 1 << 30, 8)},
      {"unpacked size beyond the cap", ArchiveBuilder(kHost).AddStored("x.txt", hugeSize)},
      {"stream longer than its unpacked size", ArchiveBuilder(kHost).AddStored("x.txt", overrun)},
      {"cut stream", ArchiveBuilder(kHost).AddStored("x.txt", packed.substr(0, packed.size() - 3))},
  };
  for (const auto& c : cases) {
    WriteFile("game.gpe", c.archive.Build(DirectoryPlacement::kFromStart));
    EXPECT_EQ(Resolve("x.txt"), 0) << c.what;
    EXPECT_EQ(result_, "") << c.what;
    EXPECT_TRUE(ListNames("sd").empty()) << c.what;
    // Unlike an unusable archive, a damaged entry leaves the source enabled.
    EXPECT_TRUE(source_.enabled) << c.what;
  }
}

TEST_F(ArchiveSourceTest, BrokenTrailerOrDirectoryIsNotFound) {
  const std::string good = ArchiveBuilder(kHost).Add("a.txt", "a").Build(DirectoryPlacement::kFromStart);
  std::string directoryBeyondEnd = good;
  // The file's last 4 bytes hold the trailer's directory offset; they are rewritten to 1 << 30
  // here and to -(1 << 30) below.
  StoreLittleEndian(1 << 30, reinterpret_cast<uint8_t*>(directoryBeyondEnd.data()) + good.size() - 4, 4);
  std::string directoryBeforeStart = good;
  StoreLittleEndian(static_cast<uint32_t>(-(1 << 30)), reinterpret_cast<uint8_t*>(directoryBeforeStart.data()) + good.size() - 4, 4);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"directory beyond the end", directoryBeyondEnd},
      {"directory before the start", directoryBeforeStart},
      {"tag without its offset", "dmT"},
      {"shorter than a trailer", "dm"},
  };
  for (const auto& c : cases) {
    WriteFile("game.gpe", c.bytes);
    EXPECT_EQ(Resolve("a.txt"), 0) << c.what;
    EXPECT_EQ(result_, "") << c.what;
  }
}

TEST_F(ArchiveSourceTest, HostileEntryNamesNeverBuildAPath) {
  // The third name is 25 bytes with a NUL after "bell.wav", so its C-string prefix equals the
  // later entry's name. Resolving "bell.wav" must still reach the real entry, and only one file
  // may appear in sd and none beside game.gpe.
  WriteFile("game.gpe", ArchiveBuilder(kHost)
                            .Add("..", "dots")
                            .Add(".", "dot")
                            .Add(std::string("bell.wav\0/../../../escape", 25), "nul")
                            .Add("bell.wav", kBell)
                            .Build(DirectoryPlacement::kFromStart));
  for (const char* name : {"media/..", "x/.", "media\\.."}) {
    EXPECT_EQ(Resolve(name), 0) << name;
  }
  ASSERT_EQ(Resolve("bell.wav"), 1);
  EXPECT_EQ(ReadFile(result_), kBell);
  EXPECT_EQ(ListNames("sd").size(), 1u);
  EXPECT_EQ(ListNames(".").size(), 2u);  // game.gpe and sd
}

TEST_F(ArchiveSourceTest, LinkPlantedUnderTheTemporaryNameIsNotFollowed) {
  WriteFile("game.gpe", ArchiveBuilder(kHost).Add("bell.wav", kBell).Build(DirectoryPlacement::kFromStart));
  ASSERT_EQ(Resolve("bell.wav"), 1);
  const std::string temporary = result_;
  source_.DeleteLastExtracted();
  WriteFile("victim.txt", "precious");
  // The temporary name is built from the entry's offset and stored size, so the second unpack
  // targets this same path.
  ASSERT_EQ(symlink((path_ + "/victim.txt").c_str(), temporary.c_str()), 0);

  ASSERT_EQ(Resolve("bell.wav"), 1);
  EXPECT_EQ(ReadFile("victim.txt"), "precious");
  struct stat info {};
  // lstat looks at the path itself, so this shows a regular file has replaced the link.
  ASSERT_EQ(lstat(temporary.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(ReadFile(temporary), kBell);
}

TEST_F(ArchiveSourceTest, UnwritableTemporaryFileGivesZero) {
  WriteFile("game.gpe", ArchiveBuilder(kHost).Add("bell.wav", kBell).Build(DirectoryPlacement::kFromStart));
  // The SD directory does not exist, so the temporary file cannot be created.
  setenv("GP2X_SD_DIR", (path_ + "/no-such-dir").c_str(), 1);
  EXPECT_EQ(Resolve("bell.wav"), 0);
  EXPECT_EQ(result_, "");
  EXPECT_EQ(source_.lastExtracted, "");
}

TEST_F(ArchiveSourceTest, SettingThePathsReEnablesAndForgets) {
  WriteFile("game.gpe", ArchiveBuilder(kHost).Add("bell.wav", kBell).Build(DirectoryPlacement::kFromStart));
  gRuntime.dataSource = new ArchiveSource;
  gRuntime.musicSource = new ArchiveSource;
  gRuntime.dataSource->enabled = false;
  // SetArchivePath sets both global sources' paths and enables the data source again.
  SetArchivePath("game.gpe", "");
  EXPECT_TRUE(gRuntime.dataSource->enabled);
  EXPECT_EQ(gRuntime.dataSource->archivePath, "game.gpe");
  EXPECT_EQ(gRuntime.musicSource->archivePath, "");

  ASSERT_EQ(ResolveDataFile(*gRuntime.dataSource, "bell.wav", result_), 1);
  const std::string temporary = result_;
  SetArchivePath("game.gpe", "game.gpe");
  // Setting the paths again deletes the data source's last temporary file.
  EXPECT_FALSE(Exists(temporary));
  EXPECT_EQ(gRuntime.musicSource->archivePath, "game.gpe");

  ASSERT_EQ(ResolveDataFile(*gRuntime.musicSource, "bell.wav", result_), 1);
  ReleaseArchiveSource(gRuntime.musicSource);
  ReleaseArchiveSource(gRuntime.dataSource);
  // ReleaseArchiveSource sets the pointer it is given to null, and no temporary file is left
  // behind.
  EXPECT_EQ(gRuntime.musicSource, nullptr);
  EXPECT_EQ(gRuntime.dataSource, nullptr);
  EXPECT_TRUE(ListNames("sd").empty());
}

}  // namespace
