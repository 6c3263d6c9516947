// Socket groups and polling them for sockets ready to be read.
#include <poll.h>

#include <algorithm>
#include <chrono>

#include "net/hawknl/library_state.h"

namespace {

// The shared slot keeps the socket's state alive for the whole poll, even if the socket is closed
// meanwhile.
struct Member {
  NLsocket socket;
  SlotPointer slot;
};

// The group's open members are copied under the library lock and the polling runs outside it;
// numbers whose slot is free are skipped, and an unknown group gives false.
bool TakeMembers(NLint group, std::vector<Member>& members) {
  LibraryState& library = Library();
  std::lock_guard<std::mutex> hold(library.lock);
  const auto found = library.groups.find(group);
  if (found == library.groups.end()) return false;
  for (NLsocket socket : found->second) {
    if (static_cast<size_t>(socket) < library.slots.size() && library.slots[socket] != nullptr) {
      members.push_back({socket, library.slots[socket]});
    }
  }
  return true;
}

// Ready to be read: a whole packet, a close or an error is waiting (for a
// stream socket: any byte or the close).
bool IsReady(SocketSlot& slot) {
  {
    // Each look also sends what is left of partly written packets, so a poll moves pending writes
    // along.
    std::lock_guard<std::mutex> hold(slot.writeLock);
    FlushUnsent(slot);
  }
  if (slot.type == NL_RELIABLE_PACKETS) {
    // FillPacket reads what has arrived into the slot; the socket counts as ready unless the
    // packet is still incomplete, so a close or an error counts too.
    std::lock_guard<std::mutex> hold(slot.readLock);
    return FillPacket(slot) != PacketState::kIncomplete;
  }
  // poll reports a hang-up or an error even when only POLLIN was asked for, so a closed stream
  // counts as ready.
  pollfd entry{slot.fd, POLLIN, 0};
  return poll(&entry, 1, 0) > 0;
}

// Sleeps until one of the members has something to read or the time is up.
void WaitForInput(const std::vector<Member>& members, int milliseconds) {
  // The wake-up can come from bytes that do not yet complete a packet; the caller's loop then
  // checks again.
  std::vector<pollfd> entries;
  for (const Member& member : members) entries.push_back({member.slot->fd, POLLIN, 0});
  poll(entries.data(), entries.size(), milliseconds);
}

}  // namespace

NLint nlGroupCreate() {
  LibraryState& library = Library();
  std::lock_guard<std::mutex> hold(library.lock);
  // The first free number is taken: with 200001 and 200002 in use, the next group is 200003. Once
  // all 128 are in use, it fails with NL_SYSTEM_ERROR.
  for (NLint group = NL_FIRST_GROUP; group < NL_FIRST_GROUP + NL_MAX_GROUPS; ++group) {
    if (library.groups.count(group) == 0) {
      // operator[] creates the group with an empty member list.
      library.groups[group];
      return group;
    }
  }
  SetLibraryError(NL_SYSTEM_ERROR);
  return NL_INVALID;
}

NLboolean nlGroupDestroy(NLint group) {
  LibraryState& library = Library();
  std::lock_guard<std::mutex> hold(library.lock);
  return library.groups.erase(group) > 0 ? NL_TRUE : NL_FALSE;
}

NLboolean nlGroupAddSocket(NLint group, NLsocket socket) {
  LibraryState& library = Library();
  std::lock_guard<std::mutex> hold(library.lock);
  const auto found = library.groups.find(group);
  if (found == library.groups.end()) return NL_FALSE;
  std::vector<NLsocket>& members = found->second;
  // Adding a socket twice keeps a single entry.
  if (std::find(members.begin(), members.end(), socket) == members.end()) members.push_back(socket);
  return NL_TRUE;
}

NLboolean nlGroupDeleteSocket(NLint group, NLsocket socket) {
  LibraryState& library = Library();
  std::lock_guard<std::mutex> hold(library.lock);
  const auto found = library.groups.find(group);
  if (found == library.groups.end()) return NL_FALSE;
  std::vector<NLsocket>& members = found->second;
  // Deleting a socket that is not a member changes nothing and still succeeds.
  members.erase(std::remove(members.begin(), members.end(), socket), members.end());
  return NL_TRUE;
}

NLint nlPollGroup(NLint group, NLenum name, NLsocket* sockets, NLint number, NLint timeout) {
  std::vector<Member> members;
  if (name != NL_READ_STATUS || !TakeMembers(group, members)) {
    SetLibraryError(NL_SYSTEM_ERROR);
    return -1;
  }
  // A negative timeout puts the deadline at now, but the loop below ignores the deadline in that
  // case and waits without limit.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeout, 0));
  while (true) {
    std::vector<NLsocket> ready;
    for (const Member& member : members) {
      if (IsReady(*member.slot)) ready.push_back(member.socket);
    }
    // When more sockets are ready than the array holds, nothing is copied and the call fails; the
    // sockets stay ready for the next poll.
    if (static_cast<NLint>(ready.size()) > number) {
      SetLibraryError(NL_BUFFER_SIZE);
      return -1;
    }
    if (!ready.empty()) {
      std::copy(ready.begin(), ready.end(), sockets);
      return static_cast<NLint>(ready.size());
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A timeout of 0 makes exactly one pass and returns 0 when nothing is ready.
    if (timeout >= 0 && left.count() <= 0) return 0;
    // The extra millisecond makes up for the truncation to whole milliseconds, so the wait reaches
    // the deadline and the next pass can end instead of spinning.
    WaitForInput(members, timeout < 0 ? -1 : static_cast<int>(left.count()) + 1);
  }
}
