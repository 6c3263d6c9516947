/*
 * Finds the running executable's path through /proc/<pid>/exe, then through the "_" environment
 * variable resolved with realpath, and last falls back to "./". It prints a line at each step.
 * DirectoryOf and ChangeDirectoryReported turn that path into the working directory.
 */
#include "runtime/own_path.h"

#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool ReadProcessLink(std::string& path) {
  std::puts("get pid");
  char linkName[64];
  std::snprintf(linkName, sizeof linkName, "/proc/%d/exe", static_cast<int>(getpid()));
  std::puts("read link");
  std::vector<char> buffer(PATH_MAX);
  // readlink adds no NUL, so the path is built from count.
  const ssize_t count = readlink(linkName, buffer.data(), buffer.size());
  // A path that fills the whole buffer may have been cut short.
  if (count <= 0 || static_cast<size_t>(count) >= buffer.size()) return false;
  path.assign(buffer.data(), static_cast<size_t>(count));
  std::printf("exepath via /proc/ = %s\n", path.c_str());
  return true;
}

bool ReadUnderscoreVariable(std::string& path) {
  const char* value = std::getenv("_");
  if (value == nullptr || value[0] == 0) return false;
  char* resolved = realpath(value, nullptr);
  if (resolved == nullptr) return false;
  path = resolved;
  std::free(resolved);
  // Only an absolute result is accepted.
  if (path.empty() || path[0] != '/') return false;
  std::printf("getenv(\"_\") returns: %s\n", path.c_str());
  return true;
}

}  // namespace

std::string FindOwnPath() {
  std::string path;
  if (ReadProcessLink(path)) return path;
  std::puts("exepath via /proc/ failed");
  if (ReadUnderscoreVariable(path)) return path;
  std::puts("exepath totally failed");
  return "./";
}

std::string DirectoryOf(const std::string& path) {
  // The scan stops above position 1: "./" gives ".", while "/game" comes back whole.
  for (size_t i = path.size(); i-- > 1;) {
    if (path[i] == '/' || path[i] == '\\') return path.substr(0, i);
  }
  return path;
}

bool ChangeDirectoryReported(const std::string& directory) {
  const bool changed = chdir(directory.c_str()) == 0;
  std::printf("chdir(\"%s\") = %d\n", directory.c_str(), changed ? 1 : 0);
  return changed;
}
