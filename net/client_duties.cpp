// What the worker does for this program's own players: it registers them
// with the host, takes the ids and answers the host sends back, and deals
// with players whose waiting command gave up.
//
// The host answers the frames of one connection in the order they came, so
// each id goes to the first player still waiting for one. A player given up
// after its registration went out therefore keeps its place among those
// waiting: a late id is then its own, and the host is told to forget it.
// Should the host never answer that registration, a Hello sent after it
// (a fence, net_session.h) tells when: its answer comes after every answer
// owed before it, and the player still without an id leaves.
#include <algorithm>
#include <mutex>

#include "net/session_worker.h"

namespace {

bool NeedsFence(const NetPlayer& player) {
  return player.abandoned && player.fence == 0 && player.record.id == kIdWaiting;
}

// Whether nothing can observe the player any more, so that it goes: given
// up before its registration went out, removed with every message read,
// or given up after it went out when no host is left to answer it.
bool Settled(const NetPlayer& player, bool linked) {
  const int32_t id = player.record.id;
  if (id == kIdGivenUp) return true;
  if (player.Removed() && player.inbox.empty()) return true;
  return !linked && player.abandoned && id == kIdWaiting;
}

}  // namespace

// The removals due go out before any registration, so that a place the
// program freed is free at the host before a new player asks for it; then
// frames go out in the players' order: once the socket takes one no more,
// the rest wait until it has room. Settled players leave all the same.
void SessionWorker::RegisterNewPlayers() {
  removalDue_ = false;
  bool blocked = !SendRemovalsDue();
  const bool linked = session_.sessionSocket != NL_INVALID;
  SessionLock hold(session_);
  for (auto player = session_.players.begin(); player != session_.players.end();) {
    if (Settled(*player, linked)) {
      player = session_.players.erase(player);
      continue;
    }
    const int32_t id = player->record.id;
    if (!blocked && player->abandoned && id >= 0) {
      if (SendRemoval(id)) {
        player = session_.players.erase(player);
        continue;
      }
      blocked = true;
    } else if (!blocked && id == kIdNew) {
      blocked = !SendFenceIfDue() || !SendRegistration(*player);
    }
    ++player;
  }
  hostFramesWaiting_ = blocked || !SendFenceIfDue();
}

// The main thread may be sending them itself, ahead of a frame of its own:
// the worker then leaves them to it and looks again shortly.
bool SessionWorker::SendRemovalsDue() {
  writesDeferred_ = false;
  {
    SessionLock hold(session_);
    if (session_.removalsDue.empty()) return true;
  }
  const std::unique_lock<std::mutex> inOrder = TryHostWrites();
  return inOrder.owns_lock() && session_.SendRemovalsDue(Clock::now());
}

std::unique_lock<std::mutex> SessionWorker::TryHostWrites() {
  std::unique_lock<std::mutex> inOrder(session_.hostWrites, std::try_to_lock);
  writesDeferred_ = writesDeferred_ || !inOrder.owns_lock();
  return inOrder;
}

bool SessionWorker::SendToHostUnlocked(NetFrame& frame) {
  const SessionUnlock release(session_);
  return SendFrame(session_.sessionSocket, frame, Clock::now());
}

// While it goes out the player counts as waiting for its id, so that a
// give-up meanwhile keeps its place. One that did not go out is sent again,
// unless it was given up meanwhile.
bool SessionWorker::SendRegistration(NetPlayer& player) {
  sent_.Start(NetFrameType::RegisterPlayer, kHostId, 0);
  sent_.SetLength(kPlayerRecordSize);
  player.record.WriteTo(sent_.Payload());
  player.record.id = kIdWaiting;
  if (SendToHostUnlocked(sent_)) return true;
  player.record.id = player.abandoned ? kIdGivenUp : kIdNew;
  player.abandoned = false;
  return false;
}

bool SessionWorker::SendRemoval(int32_t id) {
  sent_.Start(NetFrameType::RemovePlayer, kHostId, id);
  return SendToHostUnlocked(sent_);
}

// The Hello is asked for by the request player, like the main thread's
// fences, and under hostWrites, so that the fences are owed in the order
// they go out. Without a request player the host registered (a hosting
// engine before its first query, whose connection to itself answers every
// registration), an abandoned player waits for its id in its place.
bool SessionWorker::SendFenceIfDue() {
  NetPlayerList& players = session_.players;
  if (std::none_of(players.begin(), players.end(), NeedsFence)) return true;
  const auto asker = std::find_if(players.begin(), players.end(), [](const NetPlayer& player) {
    return player.record.id >= 0 && player.record.internal != 0 && !player.abandoned && !player.Removed();
  });
  if (asker == players.end()) return true;
  const int32_t requestPlayer = asker->record.id;
  const std::unique_lock<std::mutex> inOrder = TryHostWrites();
  if (!inOrder.owns_lock()) return false;
  bool sent = false;
  {
    const SessionUnlock release(session_);
    sent = session_.SendFence(FenceKind::kRegistrations, requestPlayer, Clock::now());
  }
  if (!sent) return false;
  ++fencesSent_;
  // Every registration that went out did so before this Hello.
  for (NetPlayer& player : players) {
    if (NeedsFence(player)) player.fence = fencesSent_;
  }
  return true;
}

// Ids and answers count only when the host sent them, on the session socket.
// The main thread's waits are told once the lock is released.
void SessionWorker::TakeClientDuties() {
  const NLsocket socket = session_.sessionSocket;
  bool taken = false;
  {
    SessionLock hold(session_);
    for (auto node = session_.incoming.begin(); node != session_.incoming.end();) {
      const NetFrame& frame = node->frame;
      if (node->origin != socket || frame.Source() != kHostId) {
        ++node;
        continue;
      }
      const bool fence =
          frame.Is(NetFrameType::Hello) && IsRequestPlayer(frame.Destination()) && !session_.fencesOwed.empty();
      if (fence) {
        TakeFenceAnswer();
        taken = true;
      } else if (frame.Type() > kLastPlainFrameType) {
        if (session_.replies.size() < kReplyCap) session_.replies.push_back(*node);
        taken = true;
      } else if (frame.Is(NetFrameType::AssignId)) {
        // An id below 0 would put the player in one of the states before
        // its registration ended: not an id at all.
        if (frame.Destination() >= 0) AssignWaitingPlayer(frame.Destination());
        taken = true;
      } else {
        ++node;
        continue;
      }
      node = session_.incoming.erase(node);
    }
  }
  if (taken) session_.answers.Announce();
}

bool SessionWorker::IsRequestPlayer(int32_t id) const {
  return std::any_of(session_.players.begin(), session_.players.end(),
                     [id](const NetPlayer& player) { return player.record.id == id && player.record.internal != 0; });
}

void SessionWorker::AssignWaitingPlayer(int32_t id) {
  for (NetPlayer& player : session_.players) {
    if (player.record.id == kIdWaiting) {
      player.record.id = id;
      removalDue_ = removalDue_ || player.abandoned;
      return;
    }
  }
}

void SessionWorker::TakeFenceAnswer() {
  const FenceKind kind = session_.fencesOwed.front();
  session_.fencesOwed.pop_front();
  if (kind == FenceKind::kRequests) {
    // Every answer before it is owed to a request that gave up.
    session_.replies.clear();
    return;
  }
  const uint64_t answered = ++fencesAnswered_;
  session_.players.remove_if([answered](const NetPlayer& player) {
    return player.abandoned && player.fence != 0 && player.fence <= answered && player.record.id == kIdWaiting;
  });
}
