// The session's players and frame queues.
#pragma once

#include <cstdint>
#include <list>

#include "net/inbox.h"
#include "net/net_frame.h"

// A player's id before the host assigned one: registration not yet sent,
// given up (the worker removes the player), sent and waiting for the id.
constexpr int32_t kIdNew = -1;
constexpr int32_t kIdGivenUp = -2;
constexpr int32_t kIdWaiting = -3;
constexpr int32_t kFirstPlayerId = 101;

constexpr int kPlayerNameSize = 128;
// The record as the RegisterPlayer frame carries it.
constexpr uint32_t kPlayerRecordSize = 152;

struct NetPlayerRecord {
  int32_t socket = -1;  // host registry: the connection the player registered through
  int32_t id = kIdNew;
  uint8_t internal = 0;  // 1 for the session's own request player
  uint8_t reserved = 0;
  char name[kPlayerNameSize] = {};

  // The record's 152 bytes as a RegisterPlayer payload; bytes 138-151 are 0.
  void WriteTo(uint8_t* payload) const;
  // The record from a RegisterPlayer payload; the name is cut to 127
  // characters and always ends with a NUL.
  static NetPlayerRecord ReadFrom(const uint8_t* payload);
  void SetName(const char* text);
};

struct NetQueueNode {
  NetFrame frame;
  NLsocket origin = NL_INVALID;  // the socket the frame was read from
};

using NetFrameQueue = std::list<NetQueueNode>;

struct NetPlayer {
  NetPlayerRecord record;
  Inbox inbox;  // local players: the Texts for this player
  // Local players: 0 while in the game; once NETREMOVEPLAYER took it out,
  // the number of its removal, counted from 1 in the order they were made.
  // It then holds no place with the host; its messages stay readable
  // within the removed players' room (inbox.h).
  uint64_t removal = 0;
  // Local players: the waiting command gave up after the registration went
  // out. It waits on for its id in its place, then leaves (client_duties.cpp).
  bool abandoned = false;
  // The fence whose answer tells that its id will not come; 0 before one
  // went out.
  uint64_t fence = 0;

  bool Removed() const { return removal != 0; }
};

using NetPlayerList = std::list<NetPlayer>;

// The bytes the players' inboxes hold together, and those of the removed
// players alone.
size_t InboxBytes(const NetPlayerList& players);
size_t RemovedInboxBytes(const NetPlayerList& players);
// Drops the removed players' texts beyond kRemovedInboxesBound: those of
// the player removed longest ago first, and of each player its newest
// first, so that what stays reads in order from its oldest text. The bytes
// freed.
size_t TrimRemovedInboxes(NetPlayerList& players);
// The local players of the kind (request players for an internal byte
// other than 0, else a program's) that hold a place with the host or will:
// all but those given up before their registration went out and those
// removed.
size_t PlacesHeld(const NetPlayerList& players, uint8_t internal);

// Bounds on what a peer can make the session hold: answers beyond the
// reply queue's cap are dropped (the inboxes' room is in inbox.h).
constexpr size_t kReplyCap = 16;
// A connection registers at most this many players a program added and,
// apart from them, at most this many request players. An engine refuses a
// player beyond it at once, so that its host never leaves a registration
// unanswered.
constexpr size_t kPlayersPerConnection = 64;
