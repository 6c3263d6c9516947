// Opening, listening, accepting, connecting and closing.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "net/hawknl/socket_slot.h"

namespace {

// A close waits this long at most for the rest of partly sent packets, for
// all the sockets it closes together, and gives up on a peer that has taken
// nothing for the second span.
constexpr std::chrono::milliseconds kCloseFlushTime{250};
constexpr std::chrono::milliseconds kCloseStalledPeerTime{100};

// Sends what it can of the slot's unsent bytes; true when there is no more
// to wait for: all went out, or the peer stopped taking any.
bool FlushedOrStalled(SocketSlot* slot) {
  std::lock_guard<std::mutex> hold(slot->writeLock);
  return FlushUnsent(*slot) || std::chrono::steady_clock::now() - slot->lastTaken >= kCloseStalledPeerTime;
}

bool IsPacketOrStream(NLenum type) { return type == NL_RELIABLE || type == NL_RELIABLE_PACKETS; }

// A game's small packets go out at once instead of waiting for the
// acknowledgement of the one before.
void SendWithoutDelay(int fd) {
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// A listening socket shut down under the program has stopped listening,
// which the system reports as an invalid argument.
NLenum AcceptError(int error) {
  if (error == EAGAIN || error == EWOULDBLOCK) return NL_NO_PENDING;
  return error == EINVAL ? NL_NOT_LISTEN : NL_SYSTEM_ERROR;
}

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

NLenum ConnectError(int error) { return error == ECONNREFUSED ? NL_CON_REFUSED : NL_SYSTEM_ERROR; }

}  // namespace

SocketSlot::SocketSlot(int descriptor, NLenum socketType, bool blockingIo)
    : fd(descriptor), type(socketType), blocking(blockingIo) {}

SocketSlot::~SocketSlot() { close(fd); }

NLenum CheckLink(SocketSlot& slot) {
  switch (slot.link.load()) {
    case LinkState::kOpen:
    case LinkState::kConnected:
      return NL_NO_ERROR;
    case LinkState::kFailed:
      return NL_SYSTEM_ERROR;
    case LinkState::kConnecting:
      break;
  }
  pollfd entry{slot.fd, POLLOUT, 0};
  if (poll(&entry, 1, 0) <= 0) return NL_CON_PENDING;
  int error = 0;
  socklen_t size = sizeof error;
  getsockopt(slot.fd, SOL_SOCKET, SO_ERROR, &error, &size);
  if (error == 0) {
    slot.link = LinkState::kConnected;
    return NL_NO_ERROR;
  }
  slot.link = LinkState::kFailed;
  return ConnectError(error);
}

void CloseSlots(const std::vector<SlotPointer>& slots) {
  // A write under way ends first; no write starts after, so nothing can
  // begin between the flush and the end of the sending side.
  for (const SlotPointer& slot : slots) {
    std::lock_guard<std::mutex> hold(slot->writeLock);
    slot->closing = true;
  }
  std::vector<SocketSlot*> unflushed;
  for (const SlotPointer& slot : slots) unflushed.push_back(slot.get());
  const auto deadline = std::chrono::steady_clock::now() + kCloseFlushTime;
  while (true) {
    const auto done = std::remove_if(unflushed.begin(), unflushed.end(), FlushedOrStalled);
    unflushed.erase(done, unflushed.end());
    if (unflushed.empty() || std::chrono::steady_clock::now() >= deadline) break;
    std::vector<pollfd> entries;
    for (const SocketSlot* slot : unflushed) entries.push_back({slot->fd, POLLOUT, 0});
    poll(entries.data(), entries.size(), 10);
  }
  for (const SlotPointer& slot : slots) shutdown(slot->fd, SHUT_WR);
}

NLsocket nlOpen(NLushort port, NLenum type) {
  if (!LibraryReady()) {
    SetLibraryError(NL_SELECT_NET_ERROR);
    return NL_INVALID;
  }
  if (!IsPacketOrStream(type)) {
    SetLibraryError(NL_SYSTEM_ERROR);
    return NL_INVALID;
  }
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    SetLibraryError(NL_SYSTEM_ERROR);
    return NL_INVALID;
  }
  if (port != 0) {
    // Only a socket that is to listen asks for a fixed port: it may take
    // the port again right after an earlier game on it ended.
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
      close(fd);
      SetLibraryError(NL_SYSTEM_ERROR);
      return NL_INVALID;
    }
  }
  SendWithoutDelay(fd);
  const bool blocking = BlockingIoEnabled();
  if (!blocking) SetNonBlocking(fd);
  return AddSlot(std::make_shared<SocketSlot>(fd, type, blocking));
}

NLboolean nlListen(NLsocket socket) {
  const SlotPointer slot = FindSlot(socket);
  if (slot == nullptr) return NL_FALSE;
  if (listen(slot->fd, SOMAXCONN) != 0) {
    SetLibraryError(NL_SYSTEM_ERROR);
    return NL_FALSE;
  }
  slot->listening = true;
  return NL_TRUE;
}

NLsocket nlAcceptConnection(NLsocket socket) {
  const SlotPointer slot = FindSlot(socket);
  if (slot == nullptr) return NL_INVALID;
  if (!slot->listening) {
    SetLibraryError(NL_NOT_LISTEN);
    return NL_INVALID;
  }
  const int fd = accept4(slot->fd, nullptr, nullptr, SOCK_CLOEXEC | (slot->blocking ? 0 : SOCK_NONBLOCK));
  if (fd < 0) {
    SetLibraryError(AcceptError(errno));
    return NL_INVALID;
  }
  SendWithoutDelay(fd);
  auto accepted = std::make_shared<SocketSlot>(fd, slot->type, slot->blocking);
  accepted->link = LinkState::kConnected;
  return AddSlot(std::move(accepted));
}

NLboolean nlConnect(NLsocket socket, const NLaddress* address) {
  const SlotPointer slot = FindSlot(socket);
  if (slot == nullptr) return NL_FALSE;
  if (address == nullptr || address->valid == NL_FALSE) {
    SetLibraryError(NL_SYSTEM_ERROR);
    return NL_FALSE;
  }
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_addr.s_addr = address->host;
  remote.sin_port = htons(address->port);
  if (connect(slot->fd, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0) {
    slot->link = LinkState::kConnected;
    return NL_TRUE;
  }
  if (!slot->blocking && errno == EINPROGRESS) {
    slot->link = LinkState::kConnecting;
    return NL_TRUE;
  }
  SetLibraryError(ConnectError(errno));
  return NL_FALSE;
}

NLboolean nlClose(NLsocket socket) {
  const SlotPointer slot = RemoveSlot(socket);
  if (slot == nullptr) {
    SetLibraryError(NL_INVALID_SOCKET);
    return NL_TRUE;
  }
  CloseSlots({slot});
  return NL_TRUE;
}
