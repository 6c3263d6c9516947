#include "platform/handheld_paths.h"

#include <cstdlib>

std::string HandheldPath(const char* absolutePath) {
  const char* root = std::getenv("GP2X_ROOT");
  if (root == nullptr || root[0] == 0) return absolutePath;
  std::string path = root;
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path + absolutePath;
}
