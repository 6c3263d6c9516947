// Reading and writing: plain bytes on stream sockets, whole packets on
// packet sockets.
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "net/hawknl/socket_slot.h"

namespace {

// Each packet on the wire starts with a kPacketHeaderSize-byte header: these two bytes, then the
// body length, high byte first.
constexpr uint8_t kMagic[2] = {'N', 'L'};
constexpr int kPacketHeaderSize = 4;

NLenum SystemError(int error) {
  // A reset or a broken pipe means the peer is gone and is reported as a disconnect; any other
  // errno is a system error.
  return error == ECONNRESET || error == EPIPE ? NL_SOCK_DISCONNECT : NL_SYSTEM_ERROR;
}

// Example: header bytes 'N','L',0x01,0x02 give a body length of 258.
uint32_t HeaderLength(const uint8_t* header) { return uint32_t{header[2]} << 8 | header[3]; }

// Sends as much of the bytes as the socket takes now; -1 on failure (errno
// set), else the count sent. The caller holds writeLock.
ssize_t SendSome(SocketSlot& slot, const uint8_t* bytes, size_t count) {
  while (true) {
    // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE. MSG_DONTWAIT
    // keeps this call from blocking while writeLock is held; blocking sockets wait in
    // SendAsSocketAllows instead.
    const ssize_t sent = send(slot.fd, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) slot.lastTaken = std::chrono::steady_clock::now();
    if (sent >= 0) return sent;
    if (errno == EINTR) continue;
    // A full send buffer counts as 0 bytes sent, not as a failure.
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

// On a blocking socket, sends every byte; otherwise what goes now.
ssize_t SendAsSocketAllows(SocketSlot& slot, const uint8_t* bytes, size_t count) {
  size_t done = 0;
  do {
    const ssize_t sent = SendSome(slot, bytes + done, count - done);
    // If some bytes already went out before the failure, their count is returned, so a packet
    // writer can keep the remainder in unsent.
    if (sent < 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += sent;
    // Non-blocking sockets get one attempt. Blocking ones wait until the socket is writable and
    // try again until every byte is sent.
    if (!slot.blocking || done == count) break;
    pollfd entry{slot.fd, POLLOUT, 0};
    poll(&entry, 1, -1);
  } while (true);
  return static_cast<ssize_t>(done);
}

// A socket that is being closed takes no more writes: -1 with the error
// of a socket that is not open. The caller holds writeLock.
bool IsClosing(const SocketSlot& slot) {
  if (slot.closing) SetLibraryError(NL_INVALID_SOCKET);
  return slot.closing;
}

// progress persists across calls, so a header or body that arrives in pieces resumes where the
// last call stopped. A count equal to progress, such as an empty body, completes at once.
PacketState ReceiveInto(SocketSlot& slot, uint8_t* target, size_t count, size_t& progress) {
  while (progress < count) {
    const ssize_t got = recv(slot.fd, target + progress, count - progress, MSG_DONTWAIT);
    if (got > 0) {
      progress += got;
      continue;
    }
    // recv returning 0 means the peer closed its side in an orderly way.
    if (got == 0) return PacketState::kClosed;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return PacketState::kIncomplete;
    return errno == ECONNRESET ? PacketState::kReset : PacketState::kFailed;
  }
  return PacketState::kComplete;
}

void StartNextPacket(SocketSlot& slot) {
  slot.headerBytes = 0;
  slot.body.clear();
  slot.bodyBytes = 0;
}

// Waits until the socket has something to read (blocking sockets only).
void WaitReadable(const SocketSlot& slot) {
  pollfd entry{slot.fd, POLLIN, 0};
  poll(&entry, 1, -1);
}

NLint ReadPacket(SocketSlot& slot, NLvoid* buffer, NLint nbytes) {
  // readLock is held for the whole read, including the waits on a blocking socket, so two readers
  // never share a packet in the making.
  std::lock_guard<std::mutex> hold(slot.readLock);
  PacketState state = FillPacket(slot);
  while (state == PacketState::kIncomplete && slot.blocking) {
    WaitReadable(slot);
    state = FillPacket(slot);
  }
  switch (state) {
    case PacketState::kIncomplete:
      return 0;
    case PacketState::kComplete:
      break;
    case PacketState::kOutOfSync:
      // The first read after the stream loses step reports NL_PACKET_SYNC and later ones
      // NL_MESSAGE_END. outOfSync is never cleared, so the socket does not recover.
      SetLibraryError(slot.syncReported ? NL_MESSAGE_END : NL_PACKET_SYNC);
      slot.syncReported = true;
      return -1;
    case PacketState::kClosed:
      SetLibraryError(NL_MESSAGE_END);
      return -1;
    case PacketState::kReset:
      SetLibraryError(NL_SOCK_DISCONNECT);
      return -1;
    case PacketState::kFailed:
      SetLibraryError(NL_SYSTEM_ERROR);
      return -1;
  }
  // A negative nbytes counts as 0. The packet is kept, so a later read with a larger buffer still
  // gets it.
  if (slot.body.size() > static_cast<size_t>(std::max(nbytes, 0))) {
    SetLibraryError(NL_BUFFER_SIZE);
    return -1;
  }
  std::copy(slot.body.begin(), slot.body.end(), static_cast<uint8_t*>(buffer));
  const NLint count = static_cast<NLint>(slot.body.size());
  // The slot is reset only after the body has been copied, ready for the next header.
  StartNextPacket(slot);
  return count;
}

NLint ReadStream(SocketSlot& slot, NLvoid* buffer, NLint nbytes) {
  while (true) {
    // Streams have no framing: this returns whatever has arrived, up to nbytes. A blocking socket
    // waits inside recv itself.
    const ssize_t got = recv(slot.fd, buffer, std::max(nbytes, 0), slot.blocking ? 0 : MSG_DONTWAIT);
    if (got > 0) return static_cast<NLint>(got);
    if (got == 0) {
      SetLibraryError(NL_MESSAGE_END);
      return -1;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    SetLibraryError(SystemError(errno));
    return -1;
  }
}

NLint WritePacket(SocketSlot& slot, const NLvoid* buffer, NLint nbytes) {
  if (nbytes < 0 || nbytes > NL_MAX_PACKET_LENGTH) {
    SetLibraryError(NL_PACKET_SIZE);
    return -1;
  }
  std::lock_guard<std::mutex> hold(slot.writeLock);
  if (IsClosing(slot)) return -1;
  // The rest of an earlier packet goes out first, so packets never interleave on the wire. While
  // any of it is still pending, nothing of this packet is sent and 0 is returned.
  if (!FlushUnsent(slot)) return 0;
  std::vector<uint8_t> packet(kPacketHeaderSize + nbytes);
  packet[0] = kMagic[0];
  packet[1] = kMagic[1];
  packet[2] = static_cast<uint8_t>(nbytes >> 8);
  packet[3] = static_cast<uint8_t>(nbytes);
  std::memcpy(packet.data() + kPacketHeaderSize, buffer, nbytes);
  const ssize_t sent = SendAsSocketAllows(slot, packet.data(), packet.size());
  if (sent < 0) {
    SetLibraryError(SystemError(errno));
    return -1;
  }
  // Nothing was accepted, so the packet is not kept and the caller must write it again.
  if (sent == 0) return 0;
  // Whatever was not accepted waits in unsent, and the whole packet counts as written. Example:
  // nbytes 10 makes 14 bytes; with 6 sent, 8 wait.
  slot.unsent.assign(packet.begin() + sent, packet.end());
  return nbytes;
}

NLint WriteStream(SocketSlot& slot, const NLvoid* buffer, NLint nbytes) {
  std::lock_guard<std::mutex> hold(slot.writeLock);
  if (IsClosing(slot)) return -1;
  // A negative nbytes sends nothing.
  const ssize_t sent = SendAsSocketAllows(slot, static_cast<const uint8_t*>(buffer), std::max(nbytes, 0));
  if (sent < 0) {
    SetLibraryError(SystemError(errno));
    return -1;
  }
  return static_cast<NLint>(sent);
}

// The slot, when it can carry data now; null with the error set otherwise.
SlotPointer UsableSlot(NLsocket socket) {
  SlotPointer slot = FindSlot(socket);
  if (slot == nullptr) return nullptr;
  // CheckLink may complete a non-blocking connect here, or give the error that describes it.
  const NLenum linkError = CheckLink(*slot);
  if (linkError == NL_NO_ERROR) return slot;
  SetLibraryError(linkError);
  return nullptr;
}

}  // namespace

bool FlushUnsent(SocketSlot& slot) {
  if (slot.unsent.empty()) return true;
  const ssize_t sent = SendSome(slot, slot.unsent.data(), slot.unsent.size());
  // A send error or a full buffer leaves unsent as it was; the error is not reported from here.
  if (sent > 0) slot.unsent.erase(slot.unsent.begin(), slot.unsent.begin() + sent);
  return slot.unsent.empty();
}

PacketState FillPacket(SocketSlot& slot) {
  if (slot.outOfSync) return PacketState::kOutOfSync;
  if (slot.headerBytes < kPacketHeaderSize) {
    size_t progress = slot.headerBytes;
    const PacketState state = ReceiveInto(slot, slot.header, kPacketHeaderSize, progress);
    // Header progress is saved even when incomplete, so the next call continues the same header.
    slot.headerBytes = static_cast<int>(progress);
    if (state != PacketState::kComplete) return state;
    const uint32_t length = HeaderLength(slot.header);
    // Wrong magic or an oversized length means the framing is lost. No resynchronisation is
    // attempted.
    if (slot.header[0] != kMagic[0] || slot.header[1] != kMagic[1] || length > NL_MAX_PACKET_LENGTH) {
      slot.outOfSync = true;
      return PacketState::kOutOfSync;
    }
    // The body is sized before reading, so ReceiveInto stops at this packet's end and the next
    // packet's bytes stay in the socket.
    slot.body.assign(length, 0);
    slot.bodyBytes = 0;
  }
  // When the header was completed by an earlier call, the read goes straight to the body.
  return ReceiveInto(slot, slot.body.data(), slot.body.size(), slot.bodyBytes);
}

NLint nlRead(NLsocket socket, NLvoid* buffer, NLint nbytes) {
  const SlotPointer slot = UsableSlot(socket);
  if (slot == nullptr) return -1;
  {
    // Reads also push out the rest of a partial packet, so a program that only reads still drains
    // unsent. The lock is taken as FlushUnsent requires, and it is released before the read
    // starts.
    std::lock_guard<std::mutex> hold(slot->writeLock);
    FlushUnsent(*slot);
  }
  return slot->type == NL_RELIABLE_PACKETS ? ReadPacket(*slot, buffer, nbytes) : ReadStream(*slot, buffer, nbytes);
}

NLint nlWrite(NLsocket socket, const NLvoid* buffer, NLint nbytes) {
  const SlotPointer slot = UsableSlot(socket);
  if (slot == nullptr) return -1;
  return slot->type == NL_RELIABLE_PACKETS ? WritePacket(*slot, buffer, nbytes) : WriteStream(*slot, buffer, nbytes);
}
