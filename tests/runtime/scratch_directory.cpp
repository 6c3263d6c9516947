/*
 * Gives each test a fresh private directory under TMPDIR, or /tmp when TMPDIR is unset or empty,
 * and makes it the current directory, so tests can use bare relative names. TearDown returns to
 * the earlier directory and deletes the whole tree. The file helpers all work relative to the
 * current directory.
 */
#include "tests/runtime/scratch_directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Uses lstat so that symbolic links are removed, not followed. A directory is made readable and
// writable first, so entries inside can still be listed and unlinked. The directory itself is
// removed after its contents. Failures are ignored.
void RemoveTree(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return;
  if (S_ISDIR(info.st_mode)) {
    chmod(path.c_str(), 0700);
    if (DIR* listing = opendir(path.c_str())) {
      while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") RemoveTree(path + "/" + name);
      }
      closedir(listing);
    }
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

}  // namespace

void ScratchDirectoryTest::SetUp() {
  char current[4096];
  ASSERT_NE(getcwd(current, sizeof current), nullptr);
  previous_ = current;
  const char* root = std::getenv("TMPDIR");
  // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable buffer.
  std::string pattern = std::string(root != nullptr && root[0] != 0 ? root : "/tmp") + "/morvane-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  path_ = pattern;
  ASSERT_EQ(chdir(path_.c_str()), 0);
}

void ScratchDirectoryTest::TearDown() {
  // TearDown still runs when SetUp stops early. The empty checks skip the steps that SetUp never
  // reached.
  if (!previous_.empty()) {
    EXPECT_EQ(chdir(previous_.c_str()), 0);
  }
  if (!path_.empty()) RemoveTree(path_);
}

void ScratchDirectoryTest::WriteFile(const std::string& name, const std::string& bytes) {
  // Binary and truncating, so the file holds exactly the given bytes and nothing left from before.
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << name;
}

std::string ScratchDirectoryTest::ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  // A missing file gives an empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

bool ScratchDirectoryTest::Exists(const std::string& name) {
  struct stat info {};
  // Uses lstat, so a dangling link still counts as present.
  return lstat(name.c_str(), &info) == 0;
}

std::vector<std::string> ScratchDirectoryTest::ListNames(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* listing = opendir(directory.c_str())) {
    while (const dirent* entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(listing);
  }
  // Sorted so that callers can compare with a fixed list. An unreadable directory gives an empty
  // list.
  std::sort(names.begin(), names.end());
  return names;
}
