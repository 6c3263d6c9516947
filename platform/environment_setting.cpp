#include "platform/environment_setting.h"

#include <unistd.h>

namespace {

std::string CurrentDirectory() {
  char* directory = getcwd(nullptr, 0);
  if (directory == nullptr) return std::string();
  std::string path = directory;
  std::free(directory);
  return path;
}

// The working directory the process started in; empty when it could not be
// read. Never destroyed, so exit handlers can still use it.
const std::string& StartDirectory() {
  static const std::string& directory = *new std::string(CurrentDirectory());
  return directory;
}

// Read while the globals are built, before main can change directory.
const bool gStartDirectoryRead = (StartDirectory(), true);

}  // namespace

std::string PathFromStartDirectory(const std::string& name) {
  if (name.empty() || name[0] == '/' || StartDirectory().empty()) return name;
  return StartDirectory() + "/" + name;
}

std::string PathSetting(const char* name) {
  const char* value = EnvironmentSetting(name);
  return value != nullptr ? PathFromStartDirectory(value) : std::string();
}
