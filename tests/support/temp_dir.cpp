/*
 * Creates a uniquely named directory under the system temporary directory with mkdtemp, throwing
 * std::runtime_error if that fails, and deletes it with its contents on destruction, ignoring any
 * errors.
 */
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include <stdlib.h>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvane-test-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back(0);
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
