/*
 * Both functions list /proc/self/fd and skip the dot entries: one counts the descriptors, and the
 * other names the files behind the descriptors a program started through exec would keep.
 */
#include "tests/support/open_descriptors.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

size_t OpenDescriptors() {
  DIR* listing = opendir("/proc/self/fd");
  if (listing == nullptr) return 0;
  size_t count = 0;
  while (const dirent* entry = readdir(listing)) count += entry->d_name[0] != '.' ? 1 : 0;
  closedir(listing);
  return count;
}

std::vector<std::string> InheritableFiles() {
  std::vector<std::string> files;
  DIR* listing = opendir("/proc/self/fd");
  if (listing == nullptr) return files;
  while (const dirent* entry = readdir(listing)) {
    if (entry->d_name[0] == '.') continue;
    const int descriptor = std::atoi(entry->d_name);
    // The listing's own descriptor and those marked close-on-exec would not reach an exec'd
    // program, so they are left out.
    if (descriptor == dirfd(listing) || (fcntl(descriptor, F_GETFD) & FD_CLOEXEC) != 0) continue;
    char target[PATH_MAX];
    const ssize_t length = readlink(("/proc/self/fd/" + std::string(entry->d_name)).c_str(), target, sizeof target);
    if (length > 0) files.emplace_back(target, static_cast<size_t>(length));
  }
  closedir(listing);
  return files;
}
