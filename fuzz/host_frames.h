// What one client connection reads from the host, checked as it arrives:
// whole packets, each a frame that keeps the frame rules. An AssignId
// gives an id that no connection of the input was given before; every
// other frame (a relayed Text, an answer) goes to a player the host gave
// its id on this same connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>

#include "fuzz/packet_stream_model.h"

class HostFrames {
 public:
  // assignedIds collects the ids given on every connection of the input.
  explicit HostFrames(std::set<int32_t>& assignedIds) : assignedIds_(assignedIds) {}

  void Add(const uint8_t* bytes, size_t count);
  // The last packet stopped part way when the host closed.
  bool CutShort() const { return stream_.Undelivered() != 0; }
  // Whether all the host sent here fits its end's send buffer however late
  // it was read, so that no write of the host can ever have waited for
  // room (and been given up, or left bytes unsent when the host closed).
  bool FitsSendBuffer() const;

 private:
  void Check(const uint8_t* packet, size_t size);

  PacketStreamModel stream_;
  std::set<int32_t>& assignedIds_;
  std::set<int32_t> assignedHere_;
  size_t packets_ = 0;
};
