// Waiting on many sockets at once, how far a socket's writes have got, and
// closing without waiting.
#include "net/hawknl/many_sockets.h"

#include <poll.h>
#include <sys/socket.h>

#include <cstring>

#include "net/hawknl/socket_slot.h"

namespace {

// Write interest is added while the slot holds unsent bytes, so the wait also ends when the rest
// of a partly sent packet can go out.
short EventsFor(const SocketWaitEntry& entry, SocketSlot& slot) {
  bool holdsUnsent = false;
  {
    std::lock_guard<std::mutex> hold(slot.writeLock);
    holdsUnsent = !slot.unsent.empty();
  }
  return static_cast<short>((entry.read ? POLLIN : 0) | (entry.write || holdsUnsent ? POLLOUT : 0));
}

}  // namespace

// A signal ends the wait early; the caller looks round and waits again.
void WaitOnSockets(const std::vector<SocketWaitEntry>& entries, int wakeDescriptor, int timeoutMs) {
  std::vector<pollfd> watched;
  std::vector<SlotPointer> held;  // keeps each descriptor open while it is watched
  for (const SocketWaitEntry& entry : entries) {
    // FindSlot gives null for a socket that is not open, and that entry is skipped.
    SlotPointer slot = FindSlot(entry.socket);
    if (slot == nullptr) continue;
    watched.push_back({slot->fd, EventsFor(entry, *slot), 0});
    held.push_back(std::move(slot));
  }
  // Another thread can end the wait early by making the wake descriptor readable.
  if (wakeDescriptor >= 0) watched.push_back({wakeDescriptor, POLLIN, 0});
  poll(watched.data(), watched.size(), timeoutMs);
}

bool GetSendProgress(NLsocket socket, SendProgress& progress) {
  const SlotPointer slot = FindSlot(socket);
  if (slot == nullptr) return false;
  std::lock_guard<std::mutex> hold(slot->writeLock);
  // The count is read under writeLock, so it matches a single state of the unsent buffer.
  progress.unsentBytes = slot->unsent.size();
  progress.lastTaken = slot->lastTaken;
  return true;
}

bool IsPeerOf(NLsocket accepted, NLsocket connecting) {
  const SlotPointer acceptedSlot = FindSlot(accepted);
  const SlotPointer connectingSlot = FindSlot(connecting);
  if (acceptedSlot == nullptr || connectingSlot == nullptr) return false;
  sockaddr_storage peer{};
  sockaddr_storage own{};
  socklen_t peerSize = sizeof peer;
  socklen_t ownSize = sizeof own;
  // The accepted socket's peer address is compared byte for byte with the connecting socket's own
  // address, and both must have the same length.
  return getpeername(acceptedSlot->fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 &&
         getsockname(connectingSlot->fd, reinterpret_cast<sockaddr*>(&own), &ownSize) == 0 && peerSize == ownSize &&
         std::memcmp(&peer, &own, peerSize) == 0;
}

void CloseWithoutWaiting(NLsocket socket) {
  // The socket is removed from the table first, so no later lookup finds it; holders that still
  // have the slot keep it alive.
  const SlotPointer slot = RemoveSlot(socket);
  if (slot == nullptr) return;
  {
    std::lock_guard<std::mutex> hold(slot->writeLock);
    // closing is set under writeLock, so a write already under way finishes first.
    slot->closing = true;
    // A single flush attempt sends only what the peer takes at once; the rest is dropped.
    FlushUnsent(*slot);
  }
  // Shutting down the sending side tells the peer the stream has ended. The descriptor itself is
  // closed by ~SocketSlot when the last holder lets go of the slot.
  shutdown(slot->fd, SHUT_WR);
}
