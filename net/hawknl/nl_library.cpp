/*
 * Holds the library's process-wide state: each thread's last error, the table that maps socket
 * numbers to shared slots, the groups, the init count and the blocking flag. The table is read and
 * changed only under the one lock, and lookups hand out shared pointers, so a slot removed
 * meanwhile stays alive for whoever still holds it. The nlShutdown that brings the count to 0
 * empties the table and the groups under the lock, then closes the slots outside it.
 */
#include "net/hawknl/library_state.h"

#include <algorithm>

namespace {

// Kept per thread, so one thread's failure never overwrites another thread's error.
thread_local NLenum tLastError = NL_NO_ERROR;

void DropFromGroups(LibraryState& library, NLsocket socket) {
  for (auto& group : library.groups) {
    std::vector<NLsocket>& members = group.second;
    members.erase(std::remove(members.begin(), members.end(), socket), members.end());
  }
}

}  // namespace

LibraryState& Library() {
  static LibraryState* state = new LibraryState;  // outlives every thread and exit handler
  return *state;
}

void SetLibraryError(NLenum error) { tLastError = error; }

NLenum nlGetError() { return tLastError; }

bool LibraryReady() {
  LibraryState& library = Library();
  std::lock_guard<std::mutex> hold(library.lock);
  return library.initCount > 0 && library.networkSelected;
}

bool BlockingIoEnabled() {
  LibraryState& library = Library();
  std::lock_guard<std::mutex> hold(library.lock);
  return library.blockingIo;
}

NLsocket AddSlot(SlotPointer slot) {
  LibraryState& library = Library();
  std::lock_guard<std::mutex> hold(library.lock);
  // The lowest free number is reused: with sockets 0, 1 and 2 and 1 closed, the next socket opened
  // is 1.
  auto freeSlot = std::find(library.slots.begin(), library.slots.end(), nullptr);
  if (freeSlot == library.slots.end()) freeSlot = library.slots.insert(library.slots.end(), nullptr);
  *freeSlot = std::move(slot);
  return static_cast<NLsocket>(freeSlot - library.slots.begin());
}

SlotPointer FindSlot(NLsocket socket) {
  LibraryState& library = Library();
  std::lock_guard<std::mutex> hold(library.lock);
  // Negative and out-of-range numbers fail alike, with NL_INVALID_SOCKET.
  if (socket >= 0 && static_cast<size_t>(socket) < library.slots.size() && library.slots[socket] != nullptr) {
    return library.slots[socket];
  }
  SetLibraryError(NL_INVALID_SOCKET);
  return nullptr;
}

SlotPointer RemoveSlot(NLsocket socket) {
  LibraryState& library = Library();
  std::lock_guard<std::mutex> hold(library.lock);
  // An out-of-range number gives null without setting an error; nlClose sets NL_INVALID_SOCKET
  // itself.
  if (socket < 0 || static_cast<size_t>(socket) >= library.slots.size()) return nullptr;
  SlotPointer slot = std::move(library.slots[socket]);
  library.slots[socket] = nullptr;
  // Every group forgets the socket too, so no group lists a freed number.
  DropFromGroups(library, socket);
  return slot;
}

std::vector<SlotPointer> RemoveAllSlots() {
  LibraryState& library = Library();
  std::lock_guard<std::mutex> hold(library.lock);
  std::vector<SlotPointer> open;
  for (SlotPointer& slot : library.slots) {
    if (slot != nullptr) open.push_back(std::move(slot));
  }
  // With the table emptied, socket numbers start again from 0.
  library.slots.clear();
  library.groups.clear();
  return open;
}

NLboolean nlInit() {
  LibraryState& library = Library();
  {
    std::lock_guard<std::mutex> hold(library.lock);
    // Only the first nlInit turns blocking off; nested calls keep the setting already made.
    if (library.initCount == 0) library.blockingIo = false;
    ++library.initCount;
  }
  SetLibraryError(NL_NO_ERROR);
  return NL_TRUE;
}

void nlShutdown() {
  LibraryState& library = Library();
  {
    std::lock_guard<std::mutex> hold(library.lock);
    // An nlShutdown at a count of 0 returns here, so the count never goes below 0.
    if (library.initCount == 0) return;
    if (--library.initCount > 0) return;
    library.networkSelected = false;
  }
  // CloseSlots may wait for its flush time, and it runs after the library lock is released, so
  // that wait does not hold the lock.
  CloseSlots(RemoveAllSlots());
}

NLboolean nlSelectNetwork(NLenum network) {
  LibraryState& library = Library();
  std::lock_guard<std::mutex> hold(library.lock);
  // The network can be chosen only after nlInit, only as NL_IP, and only once until the count
  // returns to 0.
  if (library.initCount == 0 || network != NL_IP || library.networkSelected) {
    SetLibraryError(NL_SELECT_NET_ERROR);
    return NL_FALSE;
  }
  library.networkSelected = true;
  return NL_TRUE;
}

NLboolean nlEnable(NLenum name) {
  LibraryState& library = Library();
  std::lock_guard<std::mutex> hold(library.lock);
  if (name == NL_BLOCKING_IO) {
    // nlOpen reads the flag, so only sockets opened after this call block.
    library.blockingIo = true;
    return NL_TRUE;
  }
  // The statistics are kept by nobody here: nothing asks for them.
  return name == NL_SOCKET_STATS ? NL_TRUE : NL_FALSE;
}
