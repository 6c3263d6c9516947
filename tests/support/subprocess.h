// Runs a program of the project as a child process and collects what it
// printed, for tests of behaviour that ends the process.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct ProcessResult {
  int exitStatus = -1;               // the status passed to exit(), -1 when killed or past the deadline
  std::vector<std::string> lines;    // standard output and standard error, line by line
};

// Runs program with the arguments; environment holds "NAME=value"
// settings that replace the inherited ones of the same name, and names
// alone ("NAME") of inherited settings to leave out. Nothing passes through
// a shell. A program still running at the deadline (zero: none) is killed.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {},
                         std::chrono::seconds deadline = std::chrono::seconds::zero());

// The environment RunProcess gives the child: the inherited settings but
// those the settings name, then the settings that have a value. The
// pointers point into environ and into settings.
std::vector<char*> ChildEnvironment(const std::vector<std::string>& settings);

// The setting that turns the sanitizers' leak check at exit off (the other
// inherited options stay), for a child that ends from inside a command
// without unwinding its stack: what the command held is left to the end of
// the process, which the check would count.
std::string WithoutLeakCheck();

// Whether the child printed the line.
bool Printed(const ProcessResult& result, const std::string& line);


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
