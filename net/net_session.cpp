/*
 * Drives the main thread's side of the session: starting and stopping the worker, sending frames
 * to the host, removing players and tearing the session down. Writes to the host go under
 * hostWrites, so removals due always leave before the frame that follows them. Fences are recorded
 * in fencesOwed in the order they reach the wire. Lists shared with the worker are touched only
 * under the session lock, and sends are made outside it.
 */
#include "net/net_session.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "net/hawknl/many_sockets.h"

void NetSleep(long nanoseconds) {
  // Zero seconds, so the nanoseconds must stay below one billion for nanosleep to accept them.
  const timespec pause{0, nanoseconds};
  nanosleep(&pause, nullptr);
}

NetSession::NetSession() { nlMutexInit(&lock); }

NetSession::~NetSession() { nlMutexDestroy(&lock); }

void NetSession::StopWorker() {
  {
    SessionLock hold(*this);
    stopRequested = 1;
  }
  // The wake makes a sleeping worker see the stop request at once.
  wake.Signal();
  // Polls workerRunning until the worker clears it as its last act.
  while (true) {
    uint8_t running = 0;
    {
      SessionLock hold(*this);
      running = workerRunning;
    }
    if (running == 0) return;
    NetSleep(kStopPollSleep);
  }
}

bool NetSession::StartWorker() {
  // Set before the thread exists, so a stop request that comes before the
  // thread's first cycle still ends it.
  {
    SessionLock hold(*this);
    workerRunning = 1;
    stopRequested = 0;
  }
  if (nlThreadCreate(ThreadMain, this, NL_FALSE) == NL_TRUE) return true;
  // No thread exists, so the flags go back to a stopped session and StopWorker returns at once.
  SessionLock hold(*this);
  workerRunning = 0;
  stopRequested = 1;
  return false;
}

void NetSession::CloseSocket(std::atomic<NLsocket>& socket) {
  // The exchange lets only one caller close the socket; any other caller finds NL_INVALID.
  const NLsocket open = socket.exchange(NL_INVALID);
  if (open != NL_INVALID) nlClose(open);
}

template <typename SendNext>
bool NetSession::SendInOrder(SendNext sendNext, std::chrono::steady_clock::time_point deadline) {
  bool sent = false;
  {
    std::lock_guard<std::mutex> inOrder(hostWrites);
    // The short-circuit runs sendNext only after every removal due went out.
    sent = SendRemovalsDue(deadline) && sendNext();
  }
  bool removalsWait = false;
  {
    SessionLock hold(*this);
    removalsWait = !removalsDue.empty();
  }
  SendProgress progress;
  // Both checks run after hostWrites is released, so the worker that is woken can take it.
  const bool bytesWait = GetSendProgress(sessionSocket, progress) && progress.unsentBytes > 0;
  if (removalsWait || bytesWait) wake.Signal();
  return sent;
}

bool NetSession::SendToHost(NetFrame& frame, std::chrono::steady_clock::time_point deadline) {
  return SendInOrder([&] { return SendFrame(sessionSocket, frame, deadline); }, deadline);
}

bool NetSession::SendToHost(NetFrame& frame) {
  return SendToHost(frame, std::chrono::steady_clock::now() + kFrameWriteWait);
}

bool NetSession::SendRemovalsDue(std::chrono::steady_clock::time_point deadline) {
  while (true) {
    NetFrame removal;
    {
      SessionLock hold(*this);
      // The front is copied under the lock and removed only after it was sent, so a failed send
      // leaves it first in line.
      if (removalsDue.empty()) return true;
      removal.Start(NetFrameType::RemovePlayer, kHostId, removalsDue.front());
    }
    if (!SendFrame(sessionSocket, removal, deadline)) return false;
    SessionLock hold(*this);
    removalsDue.pop_front();
  }
}

// Owed before it goes out, so that its answer always finds it.
bool NetSession::SendFence(FenceKind kind, int32_t requestPlayer, std::chrono::steady_clock::time_point deadline) {
  {
    SessionLock hold(*this);
    fencesOwed.push_back(kind);
  }
  NetFrame hello;
  hello.Start(NetFrameType::Hello, kHostId, requestPlayer);
  if (SendFrame(sessionSocket, hello, deadline)) return true;
  // A packet goes whole or not at all: this one will not be answered.
  SessionLock hold(*this);
  // Both threads push fences only under hostWrites, so the newest entry is the one pushed above.
  if (!fencesOwed.empty()) fencesOwed.pop_back();
  return false;
}

bool NetSession::SendRequestFence() {
  const auto deadline = std::chrono::steady_clock::now() + kFrameWriteWait;
  return SendInOrder([&] { return SendFence(FenceKind::kRequests, ownPlayerId, deadline); }, deadline);
}

bool NetSession::RequestFenceOwed() const {
  return std::find(fencesOwed.begin(), fencesOwed.end(), FenceKind::kRequests) != fencesOwed.end();
}

void NetSession::RemovePlayer(int32_t id) {
  bool local = false;
  {
    SessionLock hold(*this);
    for (NetPlayer& player : players) {
      if (player.record.id != id) continue;
      // A second removal of the same id keeps its first number, so trimming order stays as it was.
      if (!player.Removed()) player.removal = ++removalsMade;
      local = true;
    }
    if (local) TrimRemovedInboxes(players);
    // A lost removal would hold the player's place at the host for good.
    if (local && std::find(removalsDue.begin(), removalsDue.end(), id) == removalsDue.end()) removalsDue.push_back(id);
  }
  const auto deadline = std::chrono::steady_clock::now() + kFrameWriteWait;
  if (local) {
    // The empty sendNext only flushes removalsDue, which now holds this id.
    SendInOrder([] { return true; }, deadline);
  } else {
    // An id with no local player is sent once and is not kept due.
    NetFrame removal;
    removal.Start(NetFrameType::RemovePlayer, kHostId, id);
    SendToHost(removal, deadline);
  }
  // The worker frees the player once its messages are read.
  wake.Signal();
}

void NetSession::Disconnect() {
  StopWorker();
  CloseSocket(listenSocket);
  CloseSocket(sessionSocket);
}

void NetSession::Reset() {
  Disconnect();
  {
    SessionLock hold(*this);
    players.clear();
    clients.clear();
    removalsDue.clear();
    fencesOwed.clear();
  }
  requestFenceDue_ = false;
  networkKind = NL_IP;
  socketKind = NL_RELIABLE_PACKETS;
  nextPlayerId = kFirstPlayerId;
  ownPlayerId = kIdNew;
  // The library restarts, and the network is selected only when initialisation succeeded.
  nlShutdown();
  if (nlInit() == NL_TRUE) nlSelectNetwork(networkKind);
}

void NetSession::Shutdown() {
  std::vector<int32_t> registered;
  {
    SessionLock hold(*this);
    for (const NetPlayer& player : players) {
      // Removed players are skipped: their RemovePlayer is already in removalsDue.
      if (player.record.id >= 0 && !player.Removed()) registered.push_back(player.record.id);
    }
  }
  // One deadline is shared by every send below, so the whole exit stays within kExitSendTime.
  const auto deadline = std::chrono::steady_clock::now() + kExitSendTime;
  SendInOrder([] { return true; }, deadline);
  for (int32_t id : registered) {
    NetFrame frame;
    frame.Start(NetFrameType::RemovePlayer, kHostId, id);
    SendToHost(frame, deadline);
  }
  Disconnect();
  nlShutdown();
}

void EndNetSession(NetSession*& session) {
  // Shutdown runs once: the pointer is cleared after the delete.
  if (session == nullptr) return;
  session->Shutdown();
  delete session;
  session = nullptr;
}
