/*
 * A blocking TCP client on the loopback address whose writes and reads each wait at most five
 * seconds in poll. Send keeps sending until every byte is out, and ReadToEnd hands each received
 * chunk to the callback until end of stream or an error.
 */
#include "fuzz/loopback_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "fuzz/fuzz_support.h"

namespace {

constexpr int kWaitBoundMs = 5000;

}  // namespace

LoopbackClient::LoopbackClient(int port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  FuzzRequire(fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0,
              "cannot connect on loopback");
}

LoopbackClient::~LoopbackClient() { close(fd_); }

void LoopbackClient::Send(const uint8_t* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    pollfd entry{fd_, POLLOUT, 0};
    // A write that stalls past the bound fails the input instead of hanging the run.
    FuzzRequire(poll(&entry, 1, kWaitBoundMs) > 0, "the connection takes no more bytes");
    const ssize_t sent = send(fd_, bytes + done, count - done, MSG_DONTWAIT | MSG_NOSIGNAL);
    // A peer that dropped the connection early takes no more: the rest is lost.
    if (sent < 0 && errno != EAGAIN && errno != EINTR) return;
    // Partial sends advance done; EAGAIN and EINTR leave it and poll again.
    if (sent > 0) done += sent;
  }
}

void LoopbackClient::EndStream() { shutdown(fd_, SHUT_WR); }

bool LoopbackClient::ReadToEnd(const std::function<void(const uint8_t* bytes, size_t count)>& received) {
  while (true) {
    pollfd entry{fd_, POLLIN, 0};
    // A timeout or poll error gives false: the engine did not close within the bound.
    if (poll(&entry, 1, kWaitBoundMs) <= 0) return false;
    uint8_t bytes[4096];
    const ssize_t got = recv(fd_, bytes, sizeof bytes, 0);
    if (got > 0) {
      received(bytes, got);
    } else if (got == 0 || errno != EINTR) {
      return true;
    }
  }
}
