/*
 * Checks SdCardDirectory and ReleaseSdCardDirectory. When GP2X_SD_DIR is set, its value is
 * returned with a trailing slash. When it is unset, one directory with mode 0700 is created and
 * returned by every later call. Release removes that directory with its entries, so the next call
 * makes a new one, and the directory is also removed when the process exits. The fixture clears
 * the setting on both sides of each test and releases after each, so tests never share a
 * directory.
 */
#include "platform/sd_card.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class SdCardTest : public testing::Test {
 protected:
  void SetUp() override { unsetenv("GP2X_SD_DIR"); }
  void TearDown() override {
    ReleaseSdCardDirectory();
    unsetenv("GP2X_SD_DIR");
  }
};

TEST_F(SdCardTest, SettingNamesTheDirectory) {
  setenv("GP2X_SD_DIR", "/some/card", 1);
  EXPECT_EQ(SdCardDirectory(), "/some/card/");
  setenv("GP2X_SD_DIR", "/some/card/", 1);
  EXPECT_EQ(SdCardDirectory(), "/some/card/");
}

TEST_F(SdCardTest, UnsetMakesOnePrivateDirectoryForTheRun) {
  const std::string directory = SdCardDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.back(), '/');
  EXPECT_EQ(SdCardDirectory(), directory);
  struct stat info {};
  ASSERT_EQ(stat(directory.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SdCardTest, ReleaseRemovesTheDirectoryWithItsFiles) {
  const std::string directory = SdCardDirectory();
  std::ofstream(directory + "dmtAAbell.wav") << "bell";
  // A symbolic link entry alongside the regular file; removal must still take the whole directory
  // away.
  ASSERT_EQ(symlink("/etc/hostname", (directory + "link").c_str()), 0);
  ReleaseSdCardDirectory();
  EXPECT_FALSE(IsDirectory(directory));
  EXPECT_NE(SdCardDirectory(), directory);
}

TEST_F(SdCardTest, DirectoryIsRemovedAtExit) {
  // The EXPECT_EXIT child does not share memory with this process, so it reports its directory
  // path through this file. The parent reads the path back after the child's exit(0) and checks
  // the directory is gone.
  char record[] = "/tmp/morvane-sd-record-XXXXXX";
  const int descriptor = mkstemp(record);
  ASSERT_GE(descriptor, 0);
  close(descriptor);
  EXPECT_EXIT(
      {
        std::ofstream(record) << SdCardDirectory();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  std::string directory;
  std::ifstream(record) >> directory;
  unlink(record);
  ASSERT_FALSE(directory.empty());
  EXPECT_FALSE(IsDirectory(directory));
}

}  // namespace
