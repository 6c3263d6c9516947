// The session's worker thread: each cycle it registers new local players,
// reads frames, serves as the host when the session hosts, delivers Text
// frames to the local players, takes ids and answers, hands the host's
// client connections what they take of their queued frames, and then
// sleeps until a socket or the main thread has something for it.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <vector>

#include "net/net_session.h"
#include "net/send_queue.h"

// Most client connections a host holds, and the most frames taken from the
// session socket in one cycle.
constexpr int kMaxConnections = 100;
constexpr int kSessionFramesPerCycle = 256;

// A client connection is dropped, with its players, when more than
// kSendQueueBound bytes of frames wait for it, or when bytes have waited
// kStalledPeerTime without the peer taking a single one: longer than a few
// of TCP's retransmissions, so a live peer on a poor link is kept.
constexpr size_t kSendQueueBound = 256 * 1024;
constexpr std::chrono::seconds kStalledPeerTime{5};

class SessionWorker {
 public:
  using Clock = std::chrono::steady_clock;

  explicit SessionWorker(NetSession& session) : session_(session) {}
  // Cycles until the stop flag is set or the listening socket fails, then
  // clears the running flag as its last act.
  void Run();

 private:
  struct ClientConnection {
    NLsocket socket;
    SendQueue queue;
  };

  bool StopRequested();
  void ReadSessionSocket();
  // False when the listening socket no longer listens (it was closed, or
  // shut down under the program): the game ends. An accept that fails
  // otherwise (no descriptor left for the connection) is tried again after
  // a pause.
  bool AcceptConnection();
  void ReadClientConnections();
  void ReadClientConnection(NLsocket connection);
  void DropConnection(NLsocket connection);
  void DeliverToInboxes();
  void EndHostedGame();
  // Hands every client connection what it takes of its frames; drops one
  // whose write failed or whose peer took nothing for too long.
  void FlushClientConnections();
  // Sleeps until a socket can be read (or written, where bytes wait), the
  // main thread signals, or a peer's time to take a byte runs out.
  void WaitForWork(bool hosting);
  int WaitTimeoutMs() const;

  // The connection this worker holds, or null once it was dropped.
  ClientConnection* FindConnection(NLsocket connection);
  bool IsOpen(NLsocket connection) { return FindConnection(connection) != nullptr; }
  // Whether bytes have waited on the connection for the whole of
  // kStalledPeerTime without the peer taking one.
  static bool Stalled(const ClientConnection& connection, Clock::time_point now);

  // Client duties (client_duties.cpp).
  //
  // Sends the removals due, registers new local players, tells the host to
  // forget abandoned players that took their ids, sends a fence when one is
  // due, and frees the players nothing can observe any more.
  void RegisterNewPlayers();
  // False when removals stay due: the socket took one no more, or the main
  // thread is sending them (writesDeferred_).
  bool SendRemovalsDue();
  // The write-order lock, when the main thread is not sending; otherwise
  // none, and the worker looks again shortly (writesDeferred_).
  std::unique_lock<std::mutex> TryHostWrites();
  void TakeClientDuties();
  // The senders are called with the lock held and release it while they
  // send on the session socket; true when the socket took the frame.
  bool SendToHostUnlocked(NetFrame& frame);
  bool SendRegistration(NetPlayer& player);
  bool SendRemoval(int32_t id);
  // A fence sent after players were abandoned: once the host answers it,
  // no id will come for them any more. False when it could not go out, or
  // the main thread was sending (writesDeferred_): no registration may go
  // before it.
  bool SendFenceIfDue();
  // With the lock held: whether the id is a local request player's.
  bool IsRequestPlayer(int32_t id) const;
  // With the lock held: the first local player waiting for its id takes
  // this one.
  void AssignWaitingPlayer(int32_t id);
  // With the lock held: the oldest fence owed is answered. For requests,
  // the answers queued before it were owed to requests that gave up; for
  // registrations, the abandoned players it covers, still without an id,
  // leave.
  void TakeFenceAnswer();

  // Host duties (host_duties.cpp).
  void ServeAsHost();
  // True when the frame was handled (and is to leave the queue).
  bool ServeFrame(const NetQueueNode& node);
  // Queues the frame on a client connection and hands the socket what it
  // takes; one whose queue passes the bound, or whose write fails, is
  // dropped. The host's own connection is never dropped: only this worker
  // reads its other end. A Text beyond its bound is lost instead, but the
  // ids and answers for the host's own players always go, so that a flood
  // of texts never costs a registration or a request its answer.
  void SendToClient(NLsocket connection, NetFrame& frame);
  void RelayText(const NetFrame& text);
  void RegisterClient(const NetQueueNode& node);
  void RemoveClient(int32_t id, NLsocket connection);
  void Answer(const NetQueueNode& request);
  // The registry player with the id (the host hands each id out once), or
  // the registry's end. The caller holds the lock.
  NetPlayerList::iterator FindClient(int32_t id) const;
  // Whether a frame read on the connection may speak for its source:
  // removals and requests only for a player registered through it; a Text
  // also for a sender nobody registered (passed on as given), but never for
  // another connection's player. The caller holds the lock.
  bool MaySpeakFor(const NetFrame& frame, NLsocket connection) const;

  NetSession& session_;
  NLint group_ = NL_INVALID;
  std::vector<ClientConnection> connections_;
  NLsocket ownConnection_ = NL_INVALID;
  // A frame about the local players that the session socket did not take:
  // the wait then watches for room on it.
  bool hostFramesWaiting_ = false;
  // An abandoned player took its id: the host is told to forget it at once.
  bool removalDue_ = false;
  // The main thread was sending the removals due or a fence: the worker
  // looks again after a short pause, since they go before its
  // registrations.
  bool writesDeferred_ = false;
  // Fences for registrations sent, and those the host answered.
  uint64_t fencesSent_ = 0;
  uint64_t fencesAnswered_ = 0;
  // The host's connection to itself failed: it is left out of the wait,
  // which it would otherwise end at once for ever.
  bool ownLinkFailed_ = false;
  // After an accept that failed for want of resources the listening socket
  // stays readable; it is tried again after a pause.
  Clock::time_point acceptPausedUntil_;
  NetFrame sent_;      // frames read from the session socket and frames built here
  NetFrame received_;  // frames read from client connections
  NLsocket ready_[kMaxConnections] = {};
};
