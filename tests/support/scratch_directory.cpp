/*
 * Makes a fresh temporary directory the working directory for each test, and restores the previous
 * working directory before the directory is deleted. The static helpers take names relative to the
 * working directory, so they act inside the scratch directory only between SetUp and TearDown.
 */
#include "tests/support/scratch_directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

void ScratchDirectoryTest::SetUp() {
  char current[4096];
  ASSERT_NE(getcwd(current, sizeof current), nullptr);
  previous_ = current;
  directory_ = std::make_unique<TemporaryDirectory>();
  path_ = directory_->Path();
  ASSERT_FALSE(path_.empty());
  ASSERT_EQ(chdir(path_.c_str()), 0);
}

// previous_ stays empty when SetUp stopped before reading it. Changing back before reset moves the
// process out of the tree that reset deletes.
void ScratchDirectoryTest::TearDown() {
  if (!previous_.empty()) {
    EXPECT_EQ(chdir(previous_.c_str()), 0);
  }
  directory_.reset();
}

void ScratchDirectoryTest::WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << name;
}

// lstat does not follow links, so a dangling symbolic link still counts as existing.
bool ScratchDirectoryTest::Exists(const std::string& name) {
  struct stat info {};
  return lstat(name.c_str(), &info) == 0;
}

std::vector<std::string> ScratchDirectoryTest::ListNames(const std::string& directory) {
  std::vector<std::string> names;
  // A directory that cannot be opened gives an empty list.
  if (DIR* listing = opendir(directory.c_str())) {
    while (const dirent* entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(listing);
  }
  std::sort(names.begin(), names.end());
  return names;
}
