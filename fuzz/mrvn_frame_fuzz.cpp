// MRVN frames as the session worker reads them: the input is what a peer
// sends on a packet connection, in pieces (its second byte is their size,
// see PiecedStream), read with ReadFrame as from the session socket or
// from a client connection (the first byte's lowest bit). Every packet
// that has wholly arrived is read; ReadFrame must accept exactly the
// packets that keep the frame rules (the tag, a payload length of at most
// 1024 that is the packet's size less 20, the payload its type needs from
// that origin), give them byte for byte with a NUL after the payload, and
// never touch memory outside the frame, which lives on its own on the heap
// so that a stray access is caught.
#include <cstring>
#include <memory>

#include "fuzz/fed_connection.h"
#include "fuzz/fuzz_support.h"
#include "net/hawknl/socket_slot.h"
#include "net/net_frame.h"

namespace {

constexpr size_t kFrameOverhead = 20;

struct NeededPayload {
  NetFrameType type;
  uint32_t fromClient;
  uint32_t onSessionSocket;
};

// Registrations carry a player record, numbered requests their number,
// numeric answers their number.
constexpr NeededPayload kNeededPayloads[] = {
    {NetFrameType::RegisterPlayer, 152, 0}, {NetFrameType::PlayerIdAt, 4, 4}, {NetFrameType::PlayerName, 4, 0},
    {NetFrameType::PlayerCount, 0, 4},      {NetFrameType::Hello, 0, 4},
};

uint32_t PayloadNeeded(uint8_t type, FrameOrigin origin) {
  for (const NeededPayload& needed : kNeededPayloads) {
    if (static_cast<uint8_t>(needed.type) != type) continue;
    return origin == FrameOrigin::kClientConnection ? needed.fromClient : needed.onSessionSocket;
  }
  return 0;
}

bool KeepsFrameRules(const uint8_t* packet, size_t size, FrameOrigin origin) {
  if (size < kFrameOverhead || std::memcmp(packet, "MRVN", 4) != 0) return false;
  const uint32_t length = LoadLittleEndian(packet + 5, 4);
  return length <= kMaxFramePayload && size == length + kFrameOverhead && length >= PayloadNeeded(packet[4], origin);
}

class FrameReader {
 public:
  FrameReader(FedConnection& connection, PacketStreamModel& model, FrameOrigin origin)
      : connection_(connection), model_(model), origin_(origin), frame_(new NetFrame) {}

  // Reads every packet the model says has arrived; false once the worker
  // would stop reading the connection.
  bool TakeArrived(bool streamEnded) {
    while (true) {
      const uint8_t* packet = nullptr;
      size_t size = 0;
      const PacketStreamModel::Next next = model_.Peek(packet, size);
      if (next == PacketStreamModel::Next::kIncomplete && !streamEnded) {
        FuzzRequire(Read() == 0 && !accepted_, "a frame was read before its packet wholly arrived");
        return true;
      }
      FuzzRequire(connection_.WaitReadable(), "a waiting packet or end does not make the socket ready");
      const NLint count = Read();
      if (next != PacketStreamModel::Next::kPacket || size > static_cast<size_t>(kFrameBufferSize)) {
        FuzzRequire(count == -1 && !accepted_, "a broken stream or an oversized packet gave a frame");
        return false;
      }
      FuzzRequire(count == static_cast<NLint>(size), "a frame read is not the whole packet");
      FuzzRequire(accepted_ == KeepsFrameRules(packet, size, origin_), "a frame was judged against the rules");
      if (accepted_) CheckAccepted(packet, size);
      model_.Take();
    }
  }

 private:
  NLint Read() {
    std::memset(frame_->bytes, 0xA5, sizeof frame_->bytes);
    SetLibraryError(NL_NO_ERROR);
    return ReadFrame(connection_.Socket(), *frame_, origin_, accepted_);
  }

  void CheckAccepted(const uint8_t* packet, size_t size) {
    const uint32_t length = frame_->Length();
    const size_t nulAt = kFrameHeaderSize + length;
    FuzzRequire(frame_->bytes[nulAt] == 0, "no NUL after an accepted frame's payload");
    FuzzRequire(std::memcmp(frame_->bytes, packet, nulAt) == 0 &&
                    std::memcmp(frame_->bytes + nulAt + 1, packet + nulAt + 1, size - nulAt - 1) == 0,
                "an accepted frame is not the packet's bytes");
  }

  FedConnection& connection_;
  PacketStreamModel& model_;
  const FrameOrigin origin_;
  const std::unique_ptr<NetFrame> frame_;
  bool accepted_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const FrameOrigin origin = (data[0] & 1) != 0 ? FrameOrigin::kClientConnection : FrameOrigin::kSessionSocket;
  FedConnection connection;
  PacketStreamModel model;
  FrameReader reader(connection, model, origin);
  FeedInPieces(connection, PiecedStream(data + 1, size - 1), model,
               [&reader](bool streamEnded) { return reader.TakeArrived(streamEnded); });
  return 0;
}
