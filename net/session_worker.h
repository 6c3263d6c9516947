// The session's worker thread: each cycle it registers new local players,
// reads frames, serves as the host when the session hosts, delivers Text
// frames to the local players, takes ids and answers, and sleeps briefly.
#pragma once

#include <vector>

#include "net/net_session.h"

// Most client connections a host holds, and the most frames taken from the
// session socket in one cycle.
constexpr int kMaxConnections = 100;
constexpr int kSessionFramesPerCycle = 256;

class SessionWorker {
 public:
  explicit SessionWorker(NetSession& session) : session_(session) {}
  // Cycles until the stop flag is set or the listening socket fails, then
  // clears the running flag as its last act.
  void Run();

 private:
  bool StopRequested();
  void RegisterNewPlayers();
  void ReadSessionSocket();
  // False when the listening socket no longer listens: the game ends.
  bool AcceptConnection();
  void ReadClientConnections();
  void ReadClientConnection(NLsocket connection);
  void DropConnection(NLsocket connection);
  void DeliverToInboxes();
  void TakeClientDuties();
  // The first local player waiting for its id takes this one. The caller
  // holds the lock.
  void AssignWaitingPlayer(int32_t id);
  void EndHostedGame();

  // Whether the connection is one this worker holds (not dropped).
  bool IsOpen(NLsocket connection) const;
  // Whether the connection is the accepted end of the host's connection to
  // itself.
  bool IsOwnConnection(NLsocket connection) const;

  // Host duties (host_duties.cpp).
  void ServeAsHost();
  // True when the frame was handled (and is to leave the queue).
  bool ServeFrame(const NetQueueNode& node);
  // Sends on a client connection; one that takes nothing for the whole of
  // the write's wait, or fails, would hold up every later cycle and is
  // dropped. The host's own connection is kept and not waited on: only
  // this worker reads its other end, between cycles, so a frame it cannot
  // take at once is lost. Once the session is to stop nothing more is
  // sent, so stalled peers do not hold up its end.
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
  std::vector<NLsocket> connections_;
  NLsocket ownConnection_ = NL_INVALID;
  NetFrame sent_;      // frames read from the session socket and frames built here
  NetFrame received_;  // frames read from client connections
  NLsocket ready_[kMaxConnections] = {};
};
