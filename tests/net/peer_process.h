// The other engine of a two-process test: the net_peer program, fed
// commands on its standard input, its answers read with a deadline.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/subprocess.h"

class PeerProcess {
 public:
  PeerProcess();  // starts the program and waits for its "ready"
  ~PeerProcess();  // ends it when it still runs
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  bool Ready() const { return ready_; }
  // Sends the command and returns its answer; "<no answer>" at the deadline.
  std::string Command(const std::string& line);
  // Sends "exit" and waits for the program to end; its exit status, -1
  // when it did not end by the deadline. Lines printed meanwhile go to
  // Output().
  int Exit();
  const std::vector<std::string>& Output() const { return output_; }

 private:
  // The next line of output; false at the deadline or the end.
  bool ReadLine(std::string& line, std::chrono::steady_clock::time_point deadline);

  // Holds the idle pad script the program plays: the runtime it starts
  // ends at once without a source of buttons.
  TemporaryDirectory padScriptDirectory_;
  pid_t child_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string pending_;
  std::vector<std::string> output_;
  bool ready_ = false;
};
