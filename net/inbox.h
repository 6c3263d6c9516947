// A local player's messages, oldest first, each held at the size of its
// text rather than of a whole frame, with the bytes they hold counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "net/net_frame.h"

struct InboxMessage {
  int32_t source;
  int32_t destination;  // as the Text named it
  std::string text;     // the Text's payload up to its first NUL
};

class Inbox {
 public:
  using Messages = std::deque<InboxMessage>;

  // What the Text would hold in an inbox: its text and its record.
  static size_t BytesToHold(const NetFrame& text);
  void Push(const NetFrame& text);
  // The oldest message, taken out; none when the inbox is empty.
  std::optional<InboxMessage> Take();
  // Drops the newest message; the bytes it held (0 when the inbox is empty).
  size_t DropNewest();
  size_t HeldBytes() const { return heldBytes_; }
  size_t size() const { return messages_.size(); }
  bool empty() const { return messages_.empty(); }
  Messages::const_iterator begin() const { return messages_.begin(); }
  Messages::const_iterator end() const { return messages_.end(); }
  void clear();

 private:
  Messages messages_;
  size_t heldBytes_ = 0;
};

// Room for texts, as BytesToHold counts them. The inbox of each player in
// the game always has room up to kInboxShareBytes, whatever the others
// hold: about 1,200 texts of 1 KB, what a busy game sends a player that
// does not read for some seconds. Beyond its share an inbox takes a text
// only while all inboxes together hold less than kInboxBytesBound. A text
// that finds no room is dropped. A removed player has no share of its own,
// and the removed players together keep at most kRemovedInboxesBound: past
// it, the texts of the player removed longest ago go first
// (TrimRemovedInboxes), so the player removed last can still read about
// 1,200 texts of 1 KB. So one player that never reads, in the game or
// removed from it, takes no room from another, and what the inboxes hold
// stays bounded whatever the program and its peers do.
constexpr size_t kInboxShareBytes = 1280 * 1024;
constexpr size_t kInboxBytesBound = 4 * 1024 * 1024;
constexpr size_t kRemovedInboxesBound = kInboxShareBytes;
