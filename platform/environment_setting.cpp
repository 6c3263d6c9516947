#include "platform/environment_setting.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// The working directory the process started in; the path is empty when it
// could not be read, and readError then says why.
struct StartDirectory {
  std::string path;
  int readError = 0;
};

StartDirectory ReadCurrentDirectory() {
  char* directory = getcwd(nullptr, 0);
  if (directory == nullptr) return {std::string(), errno};
  StartDirectory current{directory};
  std::free(directory);
  return current;
}

// Never destroyed, so exit handlers can still use it.
const StartDirectory& TheStartDirectory() {
  static const StartDirectory& directory = *new StartDirectory(ReadCurrentDirectory());
  return directory;
}

// Read while the globals are built, before main can change directory.
const bool gStartDirectoryRead = (TheStartDirectory(), true);

// Said once, at the first relative name that is left relative.
void ReportUnreadableStartDirectory() {
  static std::once_flag reported;
  std::call_once(reported, [] {
    std::fprintf(stderr,
                 "GP2X settings: the directory the program was started in cannot be read (%s); relative names are "
                 "taken from the current directory, the executable's after start-up\n",
                 std::strerror(TheStartDirectory().readError));
  });
}

}  // namespace

std::string PathFromStartDirectory(const std::string& name) {
  if (name.empty() || name[0] == '/') return name;
  if (TheStartDirectory().path.empty()) {
    ReportUnreadableStartDirectory();
    return name;
  }
  return TheStartDirectory().path + "/" + name;
}

std::string PathSetting(const char* name) {
  const char* value = EnvironmentSetting(name);
  return value != nullptr ? PathFromStartDirectory(value) : std::string();
}
