#include "platform/handheld_paths.h"

#include <cstdlib>

namespace {

// GP2X_ROOT, or null when it is not set or empty.
const char* RootSetting() {
  const char* root = std::getenv("GP2X_ROOT");
  return root != nullptr && root[0] != 0 ? root : nullptr;
}

std::string WithoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string HandheldPath(const char* absolutePath) {
  const char* root = RootSetting();
  if (root == nullptr) return absolutePath;
  return WithoutTrailingSlashes(root) + absolutePath;
}

std::string StandInFilePath(const char* relativePath) {
  const char* root = RootSetting();
  if (root == nullptr) return std::string();
  return WithoutTrailingSlashes(root) + "/" + relativePath;
}
