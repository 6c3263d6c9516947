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

// The inboxes of all local players together hold at most this many bytes
// (as BytesToHold counts them); a Text beyond it is dropped. It keeps
// thousands of texts of 1 KB, what a busy game sends a player that does
// not read for some seconds, and bounds what a flooding host can make the
// engine hold.
constexpr size_t kInboxBytesBound = 4 * 1024 * 1024;
