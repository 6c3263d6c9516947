#include "net/session_worker.h"

#include <algorithm>

void* NetSession::ThreadMain(void* session) {
  SessionWorker(*static_cast<NetSession*>(session)).Run();
  return nullptr;
}

void SessionWorker::Run() {
  group_ = nlGroupCreate();
  while (!StopRequested()) {
    RegisterNewPlayers();
    ReadSessionSocket();
    const bool hosting = session_.listenSocket != NL_INVALID;
    if (hosting) {
      if (!AcceptConnection()) {
        EndHostedGame();
        break;
      }
      ReadClientConnections();
    }
    DeliverToInboxes();
    if (hosting) ServeAsHost();
    TakeClientDuties();
    session_.incoming.clear();
    NetSleep(kWorkerCycleSleep);
  }
  nlGroupDestroy(group_);
  SessionLock hold(session_);
  session_.stopRequested = 1;
  session_.workerRunning = 0;
}

bool SessionWorker::StopRequested() {
  SessionLock hold(session_);
  return session_.stopRequested != 0;
}

void SessionWorker::RegisterNewPlayers() {
  SessionLock hold(session_);
  for (auto player = session_.players.begin(); player != session_.players.end();) {
    NetPlayerRecord& record = player->record;
    if (record.id == kIdGivenUp) {
      player = session_.players.erase(player);
      continue;
    }
    if (record.id == kIdNew) {
      sent_.Start(NetFrameType::RegisterPlayer, kHostId, 0);
      sent_.SetLength(kPlayerRecordSize);
      record.WriteTo(sent_.Payload());
      nlMutexUnlock(&session_.lock);
      const bool sent = SendFrame(session_.sessionSocket, sent_);
      nlMutexLock(&session_.lock);
      // A registration that did not go out is sent again next cycle; a
      // player the waiting command gave up meanwhile stays given up.
      if (sent && record.id == kIdNew) record.id = kIdWaiting;
    }
    ++player;
  }
}

void SessionWorker::ReadSessionSocket() {
  const NLsocket socket = session_.sessionSocket;
  for (int taken = 0; taken < kSessionFramesPerCycle; ++taken) {
    bool accepted = false;
    const NLint count = ReadFrame(socket, sent_, FrameOrigin::kSessionSocket, accepted);
    // A read error, or a packet too long for any frame (it would stay in
    // the way of every later one), ends a joined session's link to its
    // host. The host's session socket is its connection to itself.
    const bool linkLost = count < 0 && nlGetError() != NL_CON_PENDING;
    if (linkLost && session_.listenSocket == NL_INVALID) NetSession::CloseSocket(session_.sessionSocket);
    if (!accepted) return;
    session_.incoming.push_back({sent_, socket});
  }
}

bool SessionWorker::AcceptConnection() {
  const NLsocket connection = nlAcceptConnection(session_.listenSocket);
  if (connection == NL_INVALID) return nlGetError() != NL_NOT_LISTEN;
  if (static_cast<int>(connections_.size()) >= kMaxConnections) {
    nlClose(connection);
    return true;
  }
  nlGroupAddSocket(group_, connection);
  connections_.push_back(connection);
  if (ownConnection_ == NL_INVALID && IsOwnConnection(connection)) ownConnection_ = connection;
  return true;
}

bool SessionWorker::IsOwnConnection(NLsocket connection) const {
  NLaddress peer;
  NLaddress own;
  return nlGetRemoteAddr(connection, &peer) == NL_TRUE && nlGetLocalAddr(session_.sessionSocket, &own) == NL_TRUE &&
         peer.host == own.host && peer.port == own.port;
}

bool SessionWorker::IsOpen(NLsocket connection) const {
  return std::find(connections_.begin(), connections_.end(), connection) != connections_.end();
}

void SessionWorker::ReadClientConnections() {
  const NLint ready = nlPollGroup(group_, NL_READ_STATUS, ready_, kMaxConnections, 0);
  if (ready < 0) {
    nlGetError();
    return;
  }
  for (NLint index = 0; index < ready; ++index) ReadClientConnection(ready_[index]);
}

// One frame per ready connection and cycle. The poll found a whole packet,
// a close or an error waiting. An empty packet is nothing to read; a read
// without a well-formed frame (an error of any kind, a malformed packet)
// ends the connection.
void SessionWorker::ReadClientConnection(NLsocket connection) {
  bool accepted = false;
  const NLint count = ReadFrame(connection, received_, FrameOrigin::kClientConnection, accepted);
  if (count == 0) return;
  if (!accepted) {
    DropConnection(connection);
    return;
  }
  {
    SessionLock hold(session_);
    if (!MaySpeakFor(received_, connection)) return;
  }
  session_.incoming.push_back({received_, connection});
}

void SessionWorker::DropConnection(NLsocket connection) {
  nlGroupDeleteSocket(group_, connection);
  nlClose(connection);
  connections_.erase(std::remove(connections_.begin(), connections_.end(), connection), connections_.end());
  // Socket numbers are reused: nothing may be left pointing at it.
  if (connection == ownConnection_) ownConnection_ = NL_INVALID;
  SessionLock hold(session_);
  session_.clients.remove_if([connection](const NetPlayer& player) { return player.record.socket == connection; });
}

void SessionWorker::DeliverToInboxes() {
  SessionLock hold(session_);
  for (auto node = session_.incoming.begin(); node != session_.incoming.end();) {
    const NetFrame& frame = node->frame;
    bool usedUp = false;
    if (frame.Is(NetFrameType::Text)) {
      for (NetPlayer& player : session_.players) {
        if (player.record.id != frame.Destination()) continue;
        if (player.inbox.size() < kInboxCap) player.inbox.push_back(*node);
        if (frame.Destination() != kAllPlayers) {
          usedUp = true;
          break;
        }
      }
    }
    node = usedUp ? session_.incoming.erase(node) : std::next(node);
  }
}

// Ids and answers count only when the host sent them, on the session socket.
void SessionWorker::TakeClientDuties() {
  const NLsocket socket = session_.sessionSocket;
  SessionLock hold(session_);
  for (auto node = session_.incoming.begin(); node != session_.incoming.end();) {
    const NetFrame& frame = node->frame;
    if (node->origin != socket || frame.Source() != kHostId) {
      ++node;
      continue;
    }
    if (frame.Type() > kLastPlainFrameType) {
      if (session_.replies.size() < kReplyCap) session_.replies.push_back(*node);
      node = session_.incoming.erase(node);
    } else if (frame.Is(NetFrameType::AssignId)) {
      // An id below 0 would put the player in one of the states before
      // its registration ended: not an id at all.
      if (frame.Destination() >= 0) AssignWaitingPlayer(frame.Destination());
      node = session_.incoming.erase(node);
    } else {
      ++node;
    }
  }
}

void SessionWorker::AssignWaitingPlayer(int32_t id) {
  for (NetPlayer& player : session_.players) {
    if (player.record.id == kIdWaiting) {
      player.record.id = id;
      return;
    }
  }
}

void SessionWorker::EndHostedGame() {
  {
    SessionLock hold(session_);
    session_.stopRequested = 1;
  }
  NetSession::CloseSocket(session_.listenSocket);
  NetSession::CloseSocket(session_.sessionSocket);
}
