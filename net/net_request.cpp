// The main thread's waits on the worker: a new local player's id, and the
// host's answer to a request.
#include "net/net_session.h"

int32_t NetSession::AddPlayerAndWait(const char* name, uint8_t internal) {
  {
    NetPlayer player;
    player.record.internal = internal;
    player.record.SetName(name);
    SessionLock hold(*this);
    players.push_back(std::move(player));
  }
  for (int poll = 0; poll < kRequestPolls; ++poll) {
    int32_t id = kIdNew;
    {
      SessionLock hold(*this);
      if (!players.empty()) id = players.back().record.id;
    }
    if (id >= 0) return id;
    NetSleep(kRequestPollSleep);
  }
  SessionLock hold(*this);
  if (!players.empty()) players.back().record.id = kIdGivenUp;
  return kIdNew;
}

int NetSession::Request(NetFrame& frame) {
  if (ownPlayerId < 0) {
    const int32_t id = AddPlayerAndWait("", 1);
    if (id < 0) return 0;
    ownPlayerId = id;
  }
  frame.SetDestination(kHostId);
  frame.SetSource(ownPlayerId);
  const uint8_t type = frame.Type();
  {
    SessionLock hold(*this);
    replies.clear();
  }
  SendFrame(sessionSocket, frame);
  for (int poll = 0; poll < kRequestPolls; ++poll) {
    {
      SessionLock hold(*this);
      // Only an answer of the request's own type answers it.
      while (!replies.empty() && replies.front().frame.Type() != type) replies.pop_front();
      if (!replies.empty()) {
        frame = replies.front().frame;
        replies.pop_front();
        return 1;
      }
    }
    NetSleep(kRequestPollSleep);
  }
  return 0;
}
