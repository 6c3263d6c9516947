// The library's own record of one socket and the table that hands out the
// small socket numbers callers see.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "net/hawknl/hawknl.h"

enum class LinkState { kOpen, kConnecting, kConnected, kFailed };

// How far the packet waiting on a socket has come.
enum class PacketState { kIncomplete, kComplete, kClosed, kReset, kOutOfSync, kFailed };

struct SocketSlot {
  explicit SocketSlot(int descriptor, NLenum socketType, bool blockingIo);
  ~SocketSlot();  // closes the descriptor once nobody uses the slot any more
  SocketSlot(const SocketSlot&) = delete;
  SocketSlot& operator=(const SocketSlot&) = delete;

  const int fd;
  const NLenum type;
  const bool blocking;
  std::atomic<bool> listening{false};
  std::atomic<LinkState> link{LinkState::kOpen};

  // Writers: one packet at a time; the rest of a partly sent packet waits
  // here and goes out before the next one.
  std::mutex writeLock;
  std::vector<uint8_t> unsent;
  // When the peer last took a byte written to this socket.
  std::chrono::steady_clock::time_point lastTaken;
  // Set when the socket is being closed: no write may start any more.
  bool closing = false;

  // The reader's packet in the making: its 4 header bytes, then its body.
  std::mutex readLock;
  uint8_t header[4] = {};
  int headerBytes = 0;
  std::vector<uint8_t> body;
  size_t bodyBytes = 0;
  bool syncReported = false;  // an out-of-step stream is reported once, then reads as closed
  bool outOfSync = false;
};

using SlotPointer = std::shared_ptr<SocketSlot>;

// Library-wide state; every access goes through these functions, which
// lock it.
bool LibraryReady();  // initialised and the network selected
bool BlockingIoEnabled();
void SetLibraryError(NLenum error);

// Puts the slot in the lowest free number and gives that number.
NLsocket AddSlot(SlotPointer slot);
// Null (and NL_INVALID_SOCKET) for a number that is not open.
SlotPointer FindSlot(NLsocket socket);
// Takes the slot out of the table (and out of every group).
SlotPointer RemoveSlot(NLsocket socket);
// Every slot, taken out of the table; the groups go too.
std::vector<SlotPointer> RemoveAllSlots();

// Sends what is left of a partly sent packet without waiting; true when
// nothing is left. The caller holds writeLock.
bool FlushUnsent(SocketSlot& slot);
// Reads, without waiting, what the socket holds of its next packet, never
// past that packet's end. The caller holds readLock.
PacketState FillPacket(SocketSlot& slot);
// A non-blocking connect that is under way: kConnected once it completed,
// else the error of the read or write that asked (NL_CON_PENDING,
// NL_CON_REFUSED, NL_SYSTEM_ERROR); NL_NO_ERROR when usable.
NLenum CheckLink(SocketSlot& slot);
// Flushes the slots' unsent bytes for one bounded time, all at once, and
// ends their sending sides; each descriptor closes when its last user lets
// go. A peer that has taken nothing for a while is not waited for. Each
// slot's write lock is taken on its own, never several at once.
void CloseSlots(const std::vector<SlotPointer>& slots);
