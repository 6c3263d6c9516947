/*
 * Spawns a child with posix_spawn, sending its standard output and error into one pipe that the
 * parent reads until the child closes it, killing the child if a deadline passes. The child's
 * environment comes from ChildEnvironment, built from environ and the caller's settings. After
 * reading, RunProcess splits the output into lines and waits for the child to collect its exit
 * status. TemporaryDirectory creates a directory with mkdtemp and deletes its whole tree when
 * destroyed.
 */
#include "tests/support/subprocess.h"

#include <algorithm>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

extern char** environ;

namespace {

// getline drops each '\n', so output ending in a newline gives no empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// A bare "NAME" has no '=' and is returned whole, so it matches and removes the inherited setting
// of that name.
std::string SettingName(const std::string& setting) { return setting.substr(0, setting.find('=')); }

// Everything the child writes until it closes its output; at the deadline
// the child is killed, which closes it.
std::string ReadUntilClosed(int descriptor, pid_t child, std::chrono::seconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  std::string output;
  char buffer[4096];
  for (;;) {
    // A zero deadline means no limit. After a timeout the child is killed and the deadline is set
    // to zero, so later reads block until the dead child's pipe end closes and the child is never
    // killed twice.
    if (deadline != std::chrono::seconds::zero()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd ready{descriptor, POLLIN, 0};
      if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) == 0) {
        kill(child, SIGKILL);
        deadline = std::chrono::seconds::zero();
      }
    }
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    // Zero is end of file, once every write end is closed; an error also ends the read.
    if (count <= 0) return output;
    output.append(buffer, static_cast<size_t>(count));
  }
}

}  // namespace

std::vector<char*> ChildEnvironment(const std::vector<std::string>& settings) {
  // With settings {"A=1", "B"}, inherited A and B are both dropped, and only "A=1" is added back.
  std::set<std::string> named;
  for (const std::string& setting : settings) named.insert(SettingName(setting));
  std::vector<char*> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (named.count(SettingName(*variable)) == 0) environment.push_back(*variable);
  }
  for (const std::string& setting : settings) {
    if (setting.find('=') != std::string::npos) environment.push_back(const_cast<char*>(setting.c_str()));
  }
  // posix_spawn expects the array to end with a null pointer.
  environment.push_back(nullptr);
  return environment;
}

std::string WithoutLeakCheck() {
  const char* options = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (options != nullptr ? options : "") + ":detect_leaks=0";
}

bool Printed(const ProcessResult& result, const std::string& line) {
  return std::find(result.lines.begin(), result.lines.end(), line) != result.lines.end();
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment, std::chrono::seconds deadline) {
  int pipeEnds[2];
  // If the pipe cannot be made, the result has no lines and exitStatus -1.
  if (pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  // The child closes its copy of the read end, so only the parent reads.
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);

  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp = ChildEnvironment(environment);

  pid_t child = -1;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write end, or read would never see end of file after the child
  // exits.
  close(pipeEnds[1]);
  const std::string output = spawned == 0 ? ReadUntilClosed(pipeEnds[0], child, deadline) : std::string();
  close(pipeEnds[0]);

  ProcessResult result;
  result.lines = SplitLines(output);
  // A failed spawn leaves no child to wait for.
  if (spawned != 0) return result;
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal, such as the kill at the deadline, leaves exitStatus at -1.
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  return result;
}

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvane-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place. If it fails, path_ stays empty and the destructor skips
  // removal.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryDirectory::WriteFile(const std::string& relativePath, const std::string& content,
                                          bool executable) const {
  const std::filesystem::path path = std::filesystem::path(path_) / relativePath;
  // Returns the full path, so callers can pass it on as a file to open or run.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
  if (executable) chmod(path.c_str(), 0755);
  return path.string();
}
