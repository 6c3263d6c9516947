/*
 * Reads a file's bytes, unaltered, into a string so tests can check what was written.
 */
#include "tests/support/file_contents.h"

#include <fstream>
#include <sstream>

std::string ReadFile(const std::string& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}
