/*
 * Places the handheld's fixed paths under the GP2X_ROOT setting, which PathSetting resolves
 * against the start directory.
 */
#include "platform/handheld_paths.h"

#include "platform/environment_setting.h"

namespace {

// A root of "/tmp/gp2x/" gives "/tmp/gp2x/dev/GPIO", and a root of "/" leaves "/dev/GPIO" as it
// is.
std::string WithoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string HandheldPath(const char* absolutePath) {
  const std::string root = PathSetting("GP2X_ROOT");
  if (root.empty()) return absolutePath;
  return WithoutTrailingSlashes(root) + absolutePath;
}

std::string StandInFilePath(const char* relativePath) {
  const std::string root = PathSetting("GP2X_ROOT");
  if (root.empty()) return std::string();
  return WithoutTrailingSlashes(root) + "/" + relativePath;
}
