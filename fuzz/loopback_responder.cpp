/*
 * Serves one connection per job on an ephemeral loopback port. The constructor binds and starts a
 * thread in ServeJobs; Answer posts a job under the mutex, and Finish waits for jobDone_ and
 * returns the request the thread read. Each job accepts a connection, reads up to the blank line,
 * writes the response in pieces and closes, with a reset when asked. Calls pair as Answer then
 * Finish, since job_ and request_ are shared with the thread.
 */
#include "fuzz/loopback_responder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "fuzz/fuzz_support.h"

namespace {

constexpr int kWaitBoundMs = 5000;

bool WaitFor(int fd, short events) {
  pollfd entry{fd, events, 0};
  return poll(&entry, 1, kWaitBoundMs) > 0;
}

}  // namespace

LoopbackResponder::LoopbackResponder() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The zeroed port asks the system for an ephemeral one; getsockname then fills in the port
  // chosen.
  socklen_t length = sizeof address;
  sockaddr* name = reinterpret_cast<sockaddr*>(&address);
  FuzzRequire(listener_ >= 0 && bind(listener_, name, length) == 0 && listen(listener_, 8) == 0 &&
                  getsockname(listener_, name, &length) == 0,
              "cannot listen on loopback");
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { ServeJobs(); });
}

LoopbackResponder::~LoopbackResponder() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // The thread checks ending_ only while waiting, so a job in progress is served to the end
    // before it returns.
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
  close(listener_);
}

void LoopbackResponder::Answer(const uint8_t* response, size_t size, size_t pieceSize, Ending ending) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    job_ = Job{response, size, pieceSize, ending};
    request_.clear();
    jobWaiting_ = true;
    // Clearing jobDone_ makes Finish wait for this job rather than return on the previous one's
    // flag.
    jobDone_ = false;
  }
  changed_.notify_all();
}

const std::string& LoopbackResponder::Finish() {
  std::unique_lock<std::mutex> hold(lock_);
  changed_.wait(hold, [this] { return jobDone_; });
  return request_;
}

void LoopbackResponder::ServeJobs() {
  std::unique_lock<std::mutex> hold(lock_);
  while (true) {
    changed_.wait(hold, [this] { return jobWaiting_ || ending_; });
    if (ending_) return;
    jobWaiting_ = false;
    const Job job = job_;
    // The lock is released while serving so that network waits do not hold it, and job_ was copied
    // first.
    hold.unlock();
    Serve(job);
    hold.lock();
    jobDone_ = true;
    changed_.notify_all();
  }
}

// Runs on the responder's thread; request_ is its own until the job is done.
void LoopbackResponder::Serve(const Job& job) {
  // When no client connects within the bound the job ends with an empty request, and Finish still
  // returns.
  if (!WaitFor(listener_, POLLIN)) return;
  const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return;
  const int on = 1;
  // Turns off Nagle's delay so that each piece goes out as soon as it is sent, not held back to
  // join the next.
  setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  while (request_.find("\r\n\r\n") == std::string::npos && WaitFor(connection, POLLIN)) {
    char bytes[512];
    const ssize_t got = recv(connection, bytes, sizeof bytes, 0);
    if (got <= 0) break;
    request_.append(bytes, got);
  }
  // Pieces of pieceSize bytes, the last shorter: size 10 with pieceSize 4 sends 4, 4 and 2.
  for (size_t offset = 0; offset < job.size && WaitFor(connection, POLLOUT); offset += job.pieceSize) {
    if (send(connection, job.response + offset, std::min(job.pieceSize, job.size - offset), MSG_NOSIGNAL) < 0) break;
  }
  if (job.ending == Ending::kReset) {
    const linger abort{1, 0};
    // Lingering on with a zero timeout makes close send a reset and drop any unsent bytes instead
    // of closing in order.
    setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  }
  close(connection);
}
