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
  void EndHostedGame();

  // Host duties (host_duties.cpp).
  void ServeAsHost();
  // True when the frame was handled (and is to leave the queue).
  bool ServeFrame(const NetQueueNode& node);
  void RelayText(const NetFrame& text);
  void RegisterClient(const NetQueueNode& node);
  void RemoveClients(int32_t id, NLsocket connection);
  void Answer(const NetQueueNode& request);
  // Whether a player with the id registered through the connection.
  bool RegisteredOn(int32_t id, NLsocket connection) const;

  NetSession& session_;
  NLint group_ = NL_INVALID;
  std::vector<NLsocket> connections_;
  NetFrame sent_;      // frames read from the session socket and frames built here
  NetFrame received_;  // frames read from client connections
  NLsocket ready_[kMaxConnections] = {};
};
