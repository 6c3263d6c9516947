/*
 * Checks the bytes the host writes to one client connection as they arrive. Add feeds them to a
 * packet stream model and checks, takes and counts each whole packet, so only an unfinished packet
 * may be left over. Check requires the tag, a consistent length and zeroed last three bytes, and
 * tracks ids: an AssignId must give an id new to the set shared by all connections and records it
 * here, and any other frame must go to an id recorded here.
 */
#include "fuzz/host_frames.h"

#include <cstring>
#include <fstream>

#include "fuzz/fuzz_support.h"
#include "net/net_frame.h"

namespace {

// The system's default send buffer, which a Unix-domain socket starts
// with; it is charged each packet's bytes and the kernel's bookkeeping.
size_t DefaultSendBuffer() {
  // Read once per process; if the file cannot be read the value stays 0, so FitsSendBuffer is then
  // false.
  static const size_t bytes = [] {
    size_t value = 0;
    std::ifstream("/proc/sys/net/core/wmem_default") >> value;
    return value;
  }();
  return bytes;
}

// More than the kernel's bookkeeping for one packet of up to 16 KB.
constexpr size_t kBookkeepingPerPacket = 2048;

}  // namespace

void HostFrames::Add(const uint8_t* bytes, size_t count) {
  stream_.Add(bytes, count);
  const uint8_t* packet = nullptr;
  size_t size = 0;
  PacketStreamModel::Next next;
  while ((next = stream_.Peek(packet, size)) == PacketStreamModel::Next::kPacket) {
    Check(packet, size);
    stream_.Take();
    ++packets_;
  }
  FuzzRequire(next == PacketStreamModel::Next::kIncomplete, "the host's packets are out of step");
}

bool HostFrames::FitsSendBuffer() const {
  // One packet's bookkeeping more than the packets taken covers a partial last packet: 10000 bytes
  // in 3 packets need 10000 + 4 × 2048 = 18192 bytes.
  return stream_.Added() + (packets_ + 1) * kBookkeepingPerPacket <= DefaultSendBuffer();
}

void HostFrames::Check(const uint8_t* packet, size_t size) {
  FuzzRequire(size >= 20 && std::memcmp(packet, "MRVN", 4) == 0, "the host sent a frame without its tag");
  const uint32_t length = LoadLittleEndian(packet + 5, 4);
  FuzzRequire(length <= kMaxFramePayload && size == length + 20, "the host sent a frame of a wrong length");
  FuzzRequire(packet[size - 1] == 0 && packet[size - 2] == 0 && packet[size - 3] == 0,
              "the host sent a frame with spare bytes set");
  const auto destination = static_cast<int32_t>(LoadLittleEndian(packet + 9, 4));
  if (packet[4] == static_cast<uint8_t>(NetFrameType::AssignId)) {
    FuzzRequire(assignedIds_.insert(destination).second, "the host gave an id twice");
    assignedHere_.insert(destination);
  } else {
    FuzzRequire(assignedHere_.count(destination) != 0,
                "the host sent a frame to a player that did not register on the connection");
  }
}
