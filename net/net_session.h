// The one network object: the sockets of a hosted or joined game, the
// local players, the host's registry, the frame queues shared with the
// worker thread, and the lock that guards what both threads touch.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>

#include "net/change_notice.h"
#include "net/hawknl/hawknl.h"
#include "net/net_player.h"
#include "net/wake_signal.h"

// What a Hello from the session's request player fences off: the answers
// still owed to requests that gave up, or the ids still owed to players
// whose wait gave up after their registration went out. Either way its
// answer comes after everything owed before it.
enum class FenceKind : uint8_t { kRequests, kRegistrations };

class NetSession {
 public:
  NetSession();  // start values and the lock; no other library call
  ~NetSession();
  NetSession(const NetSession&) = delete;
  NetSession& operator=(const NetSession&) = delete;

  // Asks the worker to end and waits until it has.
  void StopWorker();
  // Stops the worker, then closes both sockets.
  void Disconnect();
  // Ends any game and starts the library afresh, keeping queued frames.
  void Reset();
  // The exit path's end of the session: a RemovePlayer for every local
  // player with an id, all of them within kExitSendTime, the worker
  // stopped, the sockets closed, the library shut down. The lock and the
  // lists go with the object.
  void Shutdown();
  // Starts the worker thread; false when no thread could be made.
  bool StartWorker();
  // Sends the request (type, length and payload filled by the caller) from
  // the session's own request player, registering that player first, and
  // waits for the host's answer of the same type. 1 with the answer in
  // frame, 0 without one.
  int Request(NetFrame& frame);
  // Fetches path from server over HTTP/1.0 into the file; 1 when the
  // server ended the transfer by closing.
  static int DownloadToFile(const char* server, const char* path, int32_t port, const char* fileName);
  // The worker thread's entry; the argument is the session.
  static void* ThreadMain(void* session);
  // The worker's last act, under the lock: the stop is requested and the
  // worker no longer runs.
  void WorkerEnded();

  // Closes the socket held in the field when there is one and sets it to -1.
  static void CloseSocket(std::atomic<NLsocket>& socket);

  // Sends a frame from the main thread on the session socket, waiting for
  // room up to the deadline; true when the socket took it. The removals due
  // go first: no frame overtakes one, nor goes while one cannot. The worker
  // is woken to hand on what the socket could not take at once.
  bool SendToHost(NetFrame& frame, std::chrono::steady_clock::time_point deadline);
  bool SendToHost(NetFrame& frame);
  // NETREMOVEPLAYER: the local players with the id leave the game (their
  // messages stay readable until taken) and the host is told to forget the
  // id. A removal of a local player that the link cannot take yet stays
  // due until it can.
  void RemovePlayer(int32_t id);
  // With hostWrites held: sends the removals due, oldest first, waiting for
  // room up to the deadline; false when one could not go out (it and those
  // after it stay due).
  bool SendRemovalsDue(std::chrono::steady_clock::time_point deadline);
  // With hostWrites held: sends a Hello from the request player with the
  // id, owed as a fence of the kind until the host answers it; false when
  // it could not go out by the deadline (it is then not owed).
  bool SendFence(FenceKind kind, int32_t requestPlayer, std::chrono::steady_clock::time_point deadline);

  // A local player appended under the lock; its id, once the host gave
  // one, or -1 after the wait gave up (the worker then settles the player).
  // -1 at once, with no player added, when kPlayersPerConnection players of
  // its kind already hold a place.
  // A given-up player that no worker can register or settle any more is
  // freed at once.
  int32_t AddPlayerAndWait(const char* name, uint8_t internal);

  int32_t nextPlayerId = kFirstPlayerId;
  int32_t ownPlayerId = kIdNew;
  uint8_t hosting = 0;
  // Atomic: the worker closes both when its listening socket stops
  // listening, while the commands may be reading them.
  std::atomic<NLsocket> listenSocket{NL_INVALID};
  std::atomic<NLsocket> sessionSocket{NL_INVALID};
  NetPlayerList players;
  NetPlayerList clients;
  NLenum networkKind = NL_IP;
  NLenum socketKind = NL_RELIABLE_PACKETS;
  uint8_t stopRequested = 1;
  uint8_t workerRunning = 0;
  NLmutex lock = nullptr;
  NetFrameQueue incoming;
  NetFrameQueue replies;
  // Signalled by the main thread whenever it hands the worker something:
  // a player, a frame to hand on, a stop request.
  WakeSignal wake;
  // Announced by the worker whenever a local player took its id or an
  // answer was queued: the main thread's waits sleep on it.
  ChangeNotice answers;
  // The ids of local players whose RemovePlayer has not gone out yet,
  // oldest first (under the lock).
  std::deque<int32_t> removalsDue;
  // The removals of local players made so far (under the lock).
  uint64_t removalsMade = 0;
  // Held by the thread that sends the removals due, for as long as it sends
  // them and, on the main thread, the frame that must follow them. The
  // worker only tries it, so it never waits on the main thread.
  std::mutex hostWrites;
  // The fences the host has not answered yet, in the order they went out
  // (under the lock). Both threads send them, each under hostWrites, so
  // the order here is the order on the wire, and the host answers one
  // connection in order: each answer is the oldest fence's.
  std::deque<FenceKind> fencesOwed;
  // The worker ended because an allocation failed: the main thread's next
  // network command ends the program (command_boundary.h).
  std::atomic<bool> workerRanOutOfMemory{false};

 private:
  // Holds hostWrites while it sends the removals due and then, when they
  // went, what sendNext sends (see SendToHost); wakes the worker for what
  // the socket could not take.
  template <typename SendNext>
  bool SendInOrder(SendNext sendNext, std::chrono::steady_clock::time_point deadline);
  // The fence that goes ahead of a request when an earlier one gave up;
  // false when it could not go out.
  bool SendRequestFence();
  // With the lock held: whether a fence ahead of a request is unanswered.
  bool RequestFenceOwed() const;

  // Main thread only: a request gave up, so its answer may still come.
  bool requestFenceDue_ = false;
};

// Holds the session's lock for a scope.
class SessionLock {
 public:
  explicit SessionLock(NetSession& session) : session_(session) { nlMutexLock(&session_.lock); }
  ~SessionLock() { nlMutexUnlock(&session_.lock); }
  SessionLock(const SessionLock&) = delete;
  SessionLock& operator=(const SessionLock&) = delete;

 private:
  NetSession& session_;
};

// Lets go of the session's lock, which the caller holds, for a scope (a
// send), and takes it again at the scope's end, also when the scope is
// left by an exception.
class SessionUnlock {
 public:
  explicit SessionUnlock(NetSession& session) : session_(session) { nlMutexUnlock(&session_.lock); }
  ~SessionUnlock() { nlMutexLock(&session_.lock); }
  SessionUnlock(const SessionUnlock&) = delete;
  SessionUnlock& operator=(const SessionUnlock&) = delete;

 private:
  NetSession& session_;
};

// The exit path's end of the network object: Shutdown, then the object
// goes and the pointer is cleared, so a second run does nothing.
void EndNetSession(NetSession*& session);

// Sleeps between polls: nanosleep with the nanoseconds.
void NetSleep(long nanoseconds);
constexpr long kStopPollSleep = 50000;
// How long a command waits for its player's id or the host's answer: a
// host on a slow link, or one whose small packets wait for
// acknowledgements, still answers within it. The wait sleeps until the
// worker announces a change, and runs on the system's clock.
constexpr std::chrono::milliseconds kHostAnswerWait{2500};
// The exit path's RemovePlayer frames all go out within this span: a host
// that stopped reading holds the exit up no longer, however many players
// there are.
constexpr std::chrono::milliseconds kExitSendTime{250};
