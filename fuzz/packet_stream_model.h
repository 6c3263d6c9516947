// The packets a HawkNL packet stream must deliver, worked out here on its
// own from the bytes sent so far: 'N', 'L', the payload length as a
// big-endian 16-bit number of at most 16384, the payload. Any other header
// puts the stream out of step for good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PacketStreamModel {
 public:
  enum class Next { kIncomplete, kPacket, kOutOfSync };

  void Add(const uint8_t* bytes, size_t count);
  // What the next read must find; for a whole packet, its payload.
  Next Peek(const uint8_t*& payload, size_t& length) const;
  // The packet Peek gave was delivered.
  void Take();
  // Bytes added so far.
  size_t Added() const { return sent_.size(); }
  // Bytes added and not yet delivered.
  size_t Undelivered() const { return sent_.size() - next_; }

 private:
  std::vector<uint8_t> sent_;
  size_t next_ = 0;
};
