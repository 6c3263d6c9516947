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
    ReadFrame(socket, sent_, FrameOrigin::kSessionSocket, accepted);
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
  return true;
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
// a close or an error waiting, so a read without a well-formed frame (an
// error of any kind, an empty or malformed packet) ends the connection.
void SessionWorker::ReadClientConnection(NLsocket connection) {
  bool accepted = false;
  ReadFrame(connection, received_, FrameOrigin::kClientConnection, accepted);
  if (!accepted) {
    DropConnection(connection);
    return;
  }
  // Text, removals and requests speak for a player: only one registered
  // through this connection.
  const bool speaksForPlayer = !received_.Is(NetFrameType::RegisterPlayer) && !received_.Is(NetFrameType::AssignId);
  if (speaksForPlayer) {
    SessionLock hold(session_);
    if (!RegisteredOn(received_.Source(), connection)) return;
  }
  session_.incoming.push_back({received_, connection});
}

void SessionWorker::DropConnection(NLsocket connection) {
  nlGroupDeleteSocket(group_, connection);
  nlClose(connection);
  connections_.erase(std::remove(connections_.begin(), connections_.end(), connection), connections_.end());
  // Socket numbers are reused: no player may be left pointing at it.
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
      for (NetPlayer& player : session_.players) {
        if (player.record.id == kIdWaiting) {
          player.record.id = frame.Destination();
          break;
        }
      }
      node = session_.incoming.erase(node);
    } else {
      ++node;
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
