#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/environment_setting.h"
#include "platform/sd_card.h"

namespace {

struct PrivateDirectory {
  std::string path;  // without the trailing '/'
  pid_t owner = 0;   // the process that made it; forked children leave it alone
  bool removalRegistered = false;
};

PrivateDirectory& RunDirectory() {
  static PrivateDirectory directory;
  return directory;
}

// Everything in the directory was unpacked by this run; nothing is followed,
// a link is removed as a link.
void RemoveRunDirectory() {
  PrivateDirectory& directory = RunDirectory();
  // A forked child inherits the record but has a different pid, so only the process that made the
  // directory removes it.
  if (directory.path.empty() || directory.owner != getpid()) return;
  const int descriptor = open(directory.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor >= 0) {
    DIR* listing = fdopendir(descriptor);
    if (listing == nullptr) {
      close(descriptor);
    } else {
      while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        // Flags of 0 unlink non-directory entries only. The descriptor given to fdopendir is
        // closed by closedir below.
        if (name != "." && name != "..") unlinkat(dirfd(listing), name.c_str(), 0);
      }
      closedir(listing);
    }
  }
  rmdir(directory.path.c_str());
  // Clearing the path lets the next MakeRunDirectory make a fresh directory.
  directory.path.clear();
}

std::string TemporaryRoot() {
  const char* root = EnvironmentSetting("TMPDIR");
  return root != nullptr ? root : "/tmp";
}

std::string MakeRunDirectory() {
  PrivateDirectory& directory = RunDirectory();
  if (!directory.path.empty()) return directory.path + "/";
  std::string pattern = TemporaryRoot() + "/morvane-sd-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::printf("cannot make a directory for unpacked files under %s\n", TemporaryRoot().c_str());
    return "";
  }
  directory.path = pattern;
  directory.owner = getpid();
  if (!directory.removalRegistered) directory.removalRegistered = std::atexit(RemoveRunDirectory) == 0;
  return directory.path + "/";
}

}  // namespace

std::string SdCardDirectory() {
  std::string directory = PathSetting("GP2X_SD_DIR");
  if (directory.empty()) return MakeRunDirectory();
  if (directory.back() != '/') directory += '/';
  return directory;
}

void ReleaseSdCardDirectory() { RemoveRunDirectory(); }
