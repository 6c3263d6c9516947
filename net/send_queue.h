// The frames waiting to go out on one of the host's client connections,
// oldest first. They are handed to the socket as it takes them, without
// waiting for it: each goes out whole, after the one before it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "net/net_frame.h"

class SendQueue {
 public:
  using Clock = std::chrono::steady_clock;

  // Appends the frame as it goes on the wire.
  void Push(NetFrame& frame, NLsocket socket, Clock::time_point now);
  // Hands the socket frames until it takes no more or none is left; false
  // when a write failed (the connection is broken).
  bool Flush(NLsocket socket);
  // Bytes of frames the socket has not taken yet.
  size_t QueuedBytes() const { return queuedBytes_; }
  // While bytes wait for the peer, here or in the socket: since they began
  // to wait, when the peer last took one, the time from which it counts as
  // taking nothing. None when nothing waits.
  std::optional<Clock::time_point> LastProgress(NLsocket socket) const;

 private:
  std::deque<std::vector<uint8_t>> frames_;
  size_t queuedBytes_ = 0;
  Clock::time_point waitingSince_;
};
