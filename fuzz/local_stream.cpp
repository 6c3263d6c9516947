/*
 * Makes Unix-domain stream connections for the engine's host and for test clients. ListenLocally
 * and ConnectLocally create non-blocking sockets, autobind them to abstract names and hand them to
 * the packet layer through AdoptPacketSocket. LocalClient owns a raw non-blocking descriptor whose
 * send, receive and queue checks return at once.
 */
#include "fuzz/local_stream.h"

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "fuzz/adopted_socket.h"
#include "fuzz/fuzz_support.h"

NLsocket ListenLocally(LocalAddress& address) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  // Binding only the family asks the system for an unused abstract name.
  address.name.sun_family = AF_UNIX;
  // getsockname then shrinks length to the chosen name; that length, not sizeof, is what connect
  // is later given.
  address.length = sizeof address.name;
  sockaddr* name = reinterpret_cast<sockaddr*>(&address.name);
  FuzzRequire(fd >= 0 && bind(fd, name, sizeof(sa_family_t)) == 0 && listen(fd, SOMAXCONN) == 0 &&
                  getsockname(fd, name, &address.length) == 0,
              "cannot listen on a local socket");
  return AdoptPacketSocket(fd, true);
}

NLsocket ConnectLocally(const LocalAddress& address) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const sockaddr_un family{AF_UNIX, {}};
  FuzzRequire(fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&family), sizeof(sa_family_t)) == 0 &&
                  connect(fd, reinterpret_cast<const sockaddr*>(&address.name), address.length) == 0,
              "cannot connect to the local socket");
  return AdoptPacketSocket(fd, false);
}

LocalClient::LocalClient(const LocalAddress& address)
    : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
  FuzzRequire(fd_ >= 0 && connect(fd_, reinterpret_cast<const sockaddr*>(&address.name), address.length) == 0,
              "cannot connect to the local socket");
}

LocalClient::~LocalClient() { close(fd_); }

size_t LocalClient::SendSome(const uint8_t* bytes, size_t count) {
  while (true) {
    const ssize_t sent = send(fd_, bytes, count, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent >= 0) return static_cast<size_t>(sent);
    if (errno == EINTR) continue;
    // EAGAIN means the buffer is full, so nothing was taken; any other error counts the whole
    // request as sent, so the caller stops retrying.
    return errno == EAGAIN ? 0 : count;
  }
}

void LocalClient::EndStream() { shutdown(fd_, SHUT_WR); }

bool LocalClient::ReadArrived(const std::function<void(const uint8_t* bytes, size_t count)>& received) {
  while (true) {
    uint8_t bytes[4096];
    const ssize_t got = recv(fd_, bytes, sizeof bytes, MSG_DONTWAIT);
    if (got > 0) {
      received(bytes, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // A zero read is the engine's close and gives false, as does any error but EAGAIN, which means
    // drained but still open.
    return got < 0 && errno == EAGAIN;
  }
}

// A Unix-domain stream charges what it carries to the sender until the
// receiver has read it, so the sender's output queue is what is unread.
bool LocalClient::Unread() const {
  int queued = 0;
  // SIOCOUTQ gives the bytes still queued on this end; a failing ioctl counts as nothing unread.
  return ioctl(fd_, SIOCOUTQ, &queued) == 0 && queued > 0;
}
