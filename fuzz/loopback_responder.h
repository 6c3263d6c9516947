// A server on 127.0.0.1 for targets whose entry point connects out: it
// listens once per process on an ephemeral port, and a thread of its own
// answers one connection per Answer call. Every wait has a bound.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class LoopbackResponder {
 public:
  enum class Ending { kClose, kReset };

  LoopbackResponder();
  ~LoopbackResponder();
  LoopbackResponder(const LoopbackResponder&) = delete;
  LoopbackResponder& operator=(const LoopbackResponder&) = delete;

  int Port() const { return port_; }
  // Has the thread take the next connection, read the request up to its
  // first empty line ("\r\n\r\n"), send the response in pieces of
  // pieceSize bytes and end the connection as told. The bytes must stay
  // until Finish.
  void Answer(const uint8_t* response, size_t size, size_t pieceSize, Ending ending);
  // Waits for the answer to end; the request it read.
  const std::string& Finish();

 private:
  struct Job {
    const uint8_t* response = nullptr;
    size_t size = 0;
    size_t pieceSize = 0;
    Ending ending = Ending::kClose;
  };

  void ServeJobs();
  void Serve(const Job& job);

  int listener_ = -1;
  int port_ = 0;
  std::mutex lock_;
  std::condition_variable changed_;
  bool jobWaiting_ = false;
  bool jobDone_ = false;
  bool ending_ = false;
  Job job_;
  std::string request_;
  std::thread thread_;
};
