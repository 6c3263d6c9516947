// Runs a program of the project as a child process and collects what it
// printed, for tests of behaviour that ends the process.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
  int exitStatus = -1;               // the status passed to exit(), -1 when killed
  std::vector<std::string> lines;    // standard output and standard error, line by line
};

// Runs program with the arguments; environment holds extra "NAME=value"
// settings. Nothing passes through a shell.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});


// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::string& Path() const { return path_; }
  // Writes a file below the directory, creating its parent folders.
  std::string WriteFile(const std::string& relativePath, const std::string& content, bool executable = false) const;

 private:
  std::string path_;
};
