/*
 * Tracks every byte sent and the offset of the first undelivered packet. Peek reads the four-byte
 * header at that offset without moving it, and Take moves past a whole packet only. A bad header
 * therefore stays at the offset, so once out of step the stream stays out of step.
 */
#include "fuzz/packet_stream_model.h"

namespace {

constexpr size_t kHeaderSize = 4;
constexpr size_t kMaxPacketLength = 16384;

}  // namespace

void PacketStreamModel::Add(const uint8_t* bytes, size_t count) { sent_.insert(sent_.end(), bytes, bytes + count); }

PacketStreamModel::Next PacketStreamModel::Peek(const uint8_t*& payload, size_t& length) const {
  if (sent_.size() - next_ < kHeaderSize) return Next::kIncomplete;
  const uint8_t* header = sent_.data() + next_;
  // The length is read before the magic is checked: header bytes 0x01 0x02 give 258.
  length = size_t{header[2]} << 8 | header[3];
  if (header[0] != 'N' || header[1] != 'L' || length > kMaxPacketLength) return Next::kOutOfSync;
  // This subtraction cannot wrap, because the first check left at least kHeaderSize bytes.
  if (sent_.size() - next_ - kHeaderSize < length) return Next::kIncomplete;
  payload = header + kHeaderSize;
  return Next::kPacket;
}

void PacketStreamModel::Take() {
  const uint8_t* payload = nullptr;
  size_t length = 0;
  if (Peek(payload, length) == Next::kPacket) next_ += kHeaderSize + length;
}
