// What every fuzz target shares: a private scratch directory, the input
// written to a file in it for entry points that take a path, and the checks
// that abort the run (so libFuzzer keeps the input) when something that must
// hold does not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Makes the scratch directory on the first call; later calls only return
// its path (ending in '/').
const std::string& FuzzScratchDirectory();

// The scratch directory as the working directory while the object lives,
// for entry points that read a fixed relative name. libFuzzer reads its
// corpus by relative paths between runs, so the previous directory must
// come back.
class InScratchDirectory {
 public:
  InScratchDirectory();
  ~InScratchDirectory();
  InScratchDirectory(const InScratchDirectory&) = delete;
  InScratchDirectory& operator=(const InScratchDirectory&) = delete;

 private:
  int previous_;
};

// Writes the bytes to name inside the scratch directory; returns the path.
std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size);

// The whole content of a file; empty when it cannot be read.
std::vector<uint8_t> ReadFuzzFile(const std::string& path);

// Removes every file of the scratch directory.
void ClearFuzzScratch();

// The names in a directory, sorted, without "." and "..".
std::vector<std::string> ListDirectory(const std::string& path);

// Aborts with the message when the condition is false.
void FuzzRequire(bool condition, const char* what);
