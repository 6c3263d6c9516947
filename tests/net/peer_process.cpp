/*
 * Runs the net_peer program as a child, with its standard input on one pipe and its output and
 * error on another, and an environment naming an idle pad script. All reads go through ReadLine,
 * which keeps bytes past the last newline in pending_ and records each whole line in output_. The
 * constructor waits for "= ready", Command waits for a line marked "= ", and Exit waits for the
 * end of output and then the child's status.
 */
#include "tests/net/peer_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "tests/support/idle_pad_script.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kPeerDeadline{20};
const char kAnswerMark[] = "= ";

}  // namespace

PeerProcess::PeerProcess() {
  int input[2], output[2];
  if (pipe(input) != 0 || pipe(output) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, input[1]);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  char* argv[] = {const_cast<char*>(NET_PEER), nullptr};
  const std::vector<std::string> settings{"GP2X_PAD_SCRIPT=" + WriteIdlePadScript(padScriptDirectory_)};
  std::vector<char*> environment = ChildEnvironment(settings);
  const int spawned = posix_spawn(&child_, NET_PEER, &actions, nullptr, argv, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  // The parent closes the child's pipe ends so that the child's exit brings end of file on
  // fromChild_ rather than a read that waits until the deadline.
  close(output[1]);
  toChild_ = input[1];
  fromChild_ = output[0];
  // Setting child_ to -1 keeps the destructor from signalling; Ready stays false.
  if (spawned != 0) {
    child_ = -1;
    return;
  }
  std::string line;
  const Clock::time_point deadline = Clock::now() + kPeerDeadline;
  while (ReadLine(line, deadline)) {
    if (line == "= ready") {
      ready_ = true;
      return;
    }
  }
}

PeerProcess::~PeerProcess() {
  // child_ above 0 skips a child that was never spawned or was already reaped by Exit; waitpid
  // reaps the killed one.
  if (toChild_ >= 0) close(toChild_);
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (fromChild_ >= 0) close(fromChild_);
}

bool PeerProcess::ReadLine(std::string& line, Clock::time_point deadline) {
  while (true) {
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      output_.push_back(line);
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd entry{fromChild_, POLLIN, 0};
    // A read of 0 means the child closed its output.
    if (left <= 0 || poll(&entry, 1, static_cast<int>(left)) != 1) return false;
    char buffer[4096];
    const ssize_t got = read(fromChild_, buffer, sizeof buffer);
    if (got <= 0) return false;
    pending_.append(buffer, got);
  }
}

std::string PeerProcess::Command(const std::string& line) {
  const std::string text = line + "\n";
  if (write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "<no answer>";
  std::string answer;
  const Clock::time_point deadline = Clock::now() + kPeerDeadline;
  while (ReadLine(answer, deadline)) {
    // Lines without the mark are skipped but kept in output_; "= 1" returns "1".
    if (answer.compare(0, 2, kAnswerMark) == 0) return answer.substr(2);
  }
  return "<no answer>";
}

int PeerProcess::Exit() {
  const char exitLine[] = "exit\n";
  if (write(toChild_, exitLine, sizeof exitLine - 1) != sizeof exitLine - 1) return -1;
  std::string line;
  const Clock::time_point deadline = Clock::now() + kPeerDeadline;
  while (ReadLine(line, deadline)) {
  }
  // After output ends, waitpid is polled every 10 ms within the same deadline; child_ is cleared
  // so the destructor kills nothing, and an end by signal gives -1.
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_) {
      child_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}
