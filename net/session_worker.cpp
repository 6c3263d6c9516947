#include "net/session_worker.h"

#include <algorithm>
#include <new>
#include <optional>

#include "net/hawknl/many_sockets.h"

namespace {

constexpr std::chrono::milliseconds kAcceptRetryPause{100};
// Without a wake descriptor the worker looks round this often, so that the
// main thread's players and requests are still served.
constexpr std::chrono::milliseconds kWakelessPause{1};
// How soon the worker looks again at removals the main thread was sending.
constexpr std::chrono::milliseconds kDeferredWritesPause{1};

}  // namespace

// An allocation that fails in the worker ends it once its stack has
// unwound, so that it holds no lock; it counts as ended, so that nothing
// waits for it. The failure is handed to the main thread, whose next
// network command ends the program as on any failed allocation: the exit
// path then runs where the program's objects belong.
void* NetSession::ThreadMain(void* session) {
  NetSession& owner = *static_cast<NetSession*>(session);
  try {
    SessionWorker(owner).Run();
  } catch (const std::bad_alloc&) {
    owner.workerRanOutOfMemory = true;
    owner.answers.Announce();
    // The last touch of the session: once the worker counts as ended, the
    // exit path may take the session away.
    owner.WorkerEnded();
  }
  return nullptr;
}

void NetSession::WorkerEnded() {
  SessionLock hold(*this);
  stopRequested = 1;
  workerRunning = 0;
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
    FlushClientConnections();
    WaitForWork(hosting);
  }
  nlGroupDestroy(group_);
  session_.WorkerEnded();
}

bool SessionWorker::StopRequested() {
  SessionLock hold(session_);
  return session_.stopRequested != 0;
}

void SessionWorker::ReadSessionSocket() {
  const NLsocket socket = session_.sessionSocket;
  for (int taken = 0; taken < kSessionFramesPerCycle; ++taken) {
    bool accepted = false;
    const NLint count = ReadFrame(socket, sent_, FrameOrigin::kSessionSocket, accepted);
    // A read error, or a packet too long for any frame (it would stay in
    // the way of every later one), ends a joined session's link to its
    // host. The host's session socket is its connection to itself: it stays
    // open, but out of the wait, which its error would end at once for ever.
    if (count < 0 && socket != NL_INVALID && nlGetError() != NL_CON_PENDING) {
      if (session_.listenSocket == NL_INVALID) {
        NetSession::CloseSocket(session_.sessionSocket);
        // One more cycle lets go of the registrations no host will answer.
        session_.wake.Signal();
      } else {
        ownLinkFailed_ = true;
      }
    }
    if (!accepted) return;
    session_.incoming.push_back({sent_, socket});
  }
}

bool SessionWorker::AcceptConnection() {
  if (Clock::now() < acceptPausedUntil_) return true;
  const NLsocket connection = nlAcceptConnection(session_.listenSocket);
  if (connection == NL_INVALID) {
    const NLenum error = nlGetError();
    if (error == NL_NOT_LISTEN || error == NL_INVALID_SOCKET) return false;
    if (error != NL_NO_PENDING) acceptPausedUntil_ = Clock::now() + kAcceptRetryPause;
    return true;
  }
  if (static_cast<int>(connections_.size()) >= kMaxConnections) {
    nlClose(connection);
    return true;
  }
  nlGroupAddSocket(group_, connection);
  connections_.push_back({connection, SendQueue()});
  // The host's connection to itself is accepted like any other.
  if (ownConnection_ == NL_INVALID && IsPeerOf(connection, session_.sessionSocket)) ownConnection_ = connection;
  return true;
}

SessionWorker::ClientConnection* SessionWorker::FindConnection(NLsocket connection) {
  const auto found = std::find_if(connections_.begin(), connections_.end(),
                                  [connection](const ClientConnection& held) { return held.socket == connection; });
  return found != connections_.end() ? &*found : nullptr;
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

// The frames still queued for the connection go with it.
void SessionWorker::DropConnection(NLsocket connection) {
  nlGroupDeleteSocket(group_, connection);
  CloseWithoutWaiting(connection);
  connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                    [connection](const ClientConnection& held) { return held.socket == connection; }),
                     connections_.end());
  // Socket numbers are reused: nothing may be left pointing at it.
  if (connection == ownConnection_) ownConnection_ = NL_INVALID;
  SessionLock hold(session_);
  session_.clients.remove_if([connection](const NetPlayer& player) { return player.record.socket == connection; });
}

void SessionWorker::DeliverToInboxes() {
  SessionLock hold(session_);
  size_t held = InboxBytes(session_.players);
  for (auto node = session_.incoming.begin(); node != session_.incoming.end();) {
    const NetFrame& frame = node->frame;
    bool usedUp = false;
    if (frame.Is(NetFrameType::Text)) {
      for (NetPlayer& player : session_.players) {
        if (player.record.id != frame.Destination()) continue;
        const size_t bytes = Inbox::BytesToHold(frame);
        const bool withinShare = !player.Removed() && player.inbox.HeldBytes() + bytes <= kInboxShareBytes;
        if (withinShare || held + bytes <= kInboxBytesBound) {
          player.inbox.Push(frame);
          held += bytes;
          if (player.Removed()) held -= TrimRemovedInboxes(session_.players);
        }
        if (frame.Destination() != kAllPlayers) {
          usedUp = true;
          break;
        }
      }
    }
    node = usedUp ? session_.incoming.erase(node) : std::next(node);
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

bool SessionWorker::Stalled(const ClientConnection& connection, Clock::time_point now) {
  const std::optional<Clock::time_point> lastProgress = connection.queue.LastProgress(connection.socket);
  return lastProgress && now - *lastProgress >= kStalledPeerTime;
}

void SessionWorker::FlushClientConnections() {
  const Clock::time_point now = Clock::now();
  std::vector<NLsocket> broken;
  for (ClientConnection& connection : connections_) {
    const bool written = connection.queue.Flush(connection.socket);
    if (connection.socket != ownConnection_ && (!written || Stalled(connection, now))) {
      broken.push_back(connection.socket);
    }
  }
  for (NLsocket connection : broken) DropConnection(connection);
}

void SessionWorker::WaitForWork(bool hosting) {
  std::vector<SocketWaitEntry> entries;
  const NLsocket sessionSocket = session_.sessionSocket;
  if (sessionSocket != NL_INVALID && !ownLinkFailed_) entries.push_back({sessionSocket, true, hostFramesWaiting_});
  if (hosting && Clock::now() >= acceptPausedUntil_) entries.push_back({session_.listenSocket, true, false});
  for (const ClientConnection& connection : connections_) {
    entries.push_back({connection.socket, true, connection.queue.QueuedBytes() > 0});
  }
  WaitOnSockets(entries, session_.wake.Descriptor(), WaitTimeoutMs());
  session_.wake.Clear();
}

int SessionWorker::WaitTimeoutMs() const {
  const Clock::time_point now = Clock::now();
  Clock::time_point until = Clock::time_point::max();
  for (const ClientConnection& connection : connections_) {
    if (connection.socket == ownConnection_) continue;
    const std::optional<Clock::time_point> lastProgress = connection.queue.LastProgress(connection.socket);
    if (lastProgress) until = std::min(until, *lastProgress + kStalledPeerTime);
  }
  if (removalDue_) return 0;
  if (writesDeferred_) until = std::min(until, now + kDeferredWritesPause);
  if (acceptPausedUntil_ > now) until = std::min(until, acceptPausedUntil_);
  if (session_.wake.Descriptor() < 0) until = std::min(until, now + kWakelessPause);
  if (until == Clock::time_point::max()) return -1;
  if (until <= now) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - now).count());
}
