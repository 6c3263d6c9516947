/*
 * Gives every fuzz target one scratch directory per process, made on first use under TMPDIR or
 * /tmp and removed at exit, with helpers that write, read, list and empty files in it. FuzzRequire
 * is how checks fail: it prints the message and aborts.
 */
#include "fuzz/fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void RemoveFuzzScratch() {
  ClearFuzzScratch();
  // rmdir removes only an empty directory, so the files are cleared first.
  rmdir(FuzzScratchDirectory().c_str());
}

}  // namespace

const std::string& FuzzScratchDirectory() {
  // Never destroyed: the exit handler that removes the directory runs after
  // the static objects are gone.
  static const std::string& path = *new std::string([] {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp rewrites the XXXXXX in place, which is why pattern is a mutable string.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/morvane-fuzz-XXXXXX";
    FuzzRequire(mkdtemp(pattern.data()) != nullptr, "cannot make the scratch directory");
    // This sits inside the static's initializer, so it is registered once.
    std::atexit(RemoveFuzzScratch);
    return pattern + "/";
  }());
  return path;
}

// The old directory is opened as a descriptor before the chdir, so the destructor goes back by
// descriptor rather than by path.
InScratchDirectory::InScratchDirectory() : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
  FuzzRequire(previous_ >= 0 && chdir(FuzzScratchDirectory().c_str()) == 0, "cannot enter the scratch directory");
}

InScratchDirectory::~InScratchDirectory() {
  FuzzRequire(fchdir(previous_) == 0, "cannot leave the scratch directory");
  close(previous_);
}

std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = FuzzScratchDirectory() + name;
  FILE* file = std::fopen(path.c_str(), "wb");
  FuzzRequire(file != nullptr, "cannot write the input file");
  // An empty input writes nothing. The fwrite result is kept so that fclose still runs before
  // either failure aborts.
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  FuzzRequire(std::fclose(file) == 0 && written, "cannot write the input file");
  return path;
}

std::vector<uint8_t> ReadFuzzFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  uint8_t buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + count);
  std::fclose(file);
  return bytes;
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  DIR* directory = opendir(path.c_str());
  if (directory == nullptr) return names;
  while (const dirent* entry = readdir(directory)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.push_back(entry->d_name);
  }
  closedir(directory);
  // Sorted because readdir returns entries in no set order.
  std::sort(names.begin(), names.end());
  return names;
}

void ClearFuzzScratch() {
  const std::string& directory = FuzzScratchDirectory();
  for (const std::string& name : ListDirectory(directory)) std::remove((directory + name).c_str());
}

void FuzzRequire(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
