// The main thread's waits on the worker: a new local player's id, and the
// host's answer to a request.
#include <chrono>

#include "net/net_session.h"

namespace {

// Looks at the condition under the lock whenever the worker announces a
// change, until it holds or the wait is over; whether it held. A worker
// that ran out of memory brings nothing more: the wait ends at once.
template <typename Condition>
bool WaitForHost(NetSession& session, Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + kHostAnswerWait;
  while (true) {
    const uint64_t seen = session.answers.Count();
    {
      SessionLock hold(session);
      if (condition()) return true;
    }
    if (session.workerRanOutOfMemory) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    session.answers.WaitPast(seen, deadline);
  }
}

}  // namespace

int32_t NetSession::AddPlayerAndWait(const char* name, uint8_t internal) {
  NetPlayerList::iterator added;
  {
    NetPlayer player;
    player.record.internal = internal;
    player.record.SetName(name);
    SessionLock hold(*this);
    if (PlacesHeld(players, internal) >= kPlayersPerConnection) return kIdNew;
    added = players.insert(players.end(), std::move(player));
  }
  wake.Signal();
  // The worker removes only players given up, and only this wait gives
  // this one up: the node stays while it is watched.
  int32_t id = kIdNew;
  if (WaitForHost(*this, [&] { return (id = added->record.id) >= 0; })) return id;
  {
    // A player whose registration went out may still be given an id: it
    // stays until the worker has settled it. Without a worker nobody will
    // register or settle it: it goes at once.
    SessionLock hold(*this);
    if (workerRunning == 0) {
      players.erase(added);
    } else if (added->record.id == kIdNew) {
      added->record.id = kIdGivenUp;
    } else {
      added->abandoned = true;
    }
  }
  wake.Signal();
  return kIdNew;
}

// The host answers one connection's requests in order, so after a request
// gave up, a Hello sent ahead of the next one is answered after whatever
// is still owed: the worker drops every answer that comes before it.
// Without that fence no answer could be told from a late one: the request
// is not sent, and its wait passes without an answer, as any wait the host
// does not answer.
int NetSession::Request(NetFrame& frame) {
  if (ownPlayerId < 0) {
    const int32_t id = AddPlayerAndWait("", 1);
    if (id < 0) return 0;
    ownPlayerId = id;
  }
  frame.SetDestination(kHostId);
  frame.SetSource(ownPlayerId);
  const uint8_t type = frame.Type();
  if (requestFenceDue_) {
    requestFenceDue_ = !SendRequestFence();
  } else {
    SessionLock hold(*this);
    replies.clear();
  }
  const bool fenced = !requestFenceDue_;
  if (fenced) SendToHost(frame);
  // Only an answer of the request's own type answers it, once every fence
  // ahead of a request was answered.
  const bool answered = WaitForHost(*this, [&] {
    if (!fenced || RequestFenceOwed()) return false;
    while (!replies.empty() && replies.front().frame.Type() != type) replies.pop_front();
    if (replies.empty()) return false;
    frame = replies.front().frame;
    replies.pop_front();
    return true;
  });
  requestFenceDue_ = !answered;
  return answered ? 1 : 0;
}
