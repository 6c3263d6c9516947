#include "net/net_frame.h"

#include <chrono>
#include <cstring>

#include "net/hawknl/many_sockets.h"
#include "net/net_player.h"

namespace {

constexpr uint8_t kTag[4] = {'M', 'R', 'V', 'N'};

// The payload a frame of the type must carry in full from that origin: a
// registration its record, a numbered request (from a client connection)
// and a numeric answer (on the session socket) their number.
uint32_t RequiredPayload(uint8_t type, FrameOrigin origin) {
  const bool fromClient = origin == FrameOrigin::kClientConnection;
  switch (static_cast<NetFrameType>(type)) {
    case NetFrameType::RegisterPlayer:
      return fromClient ? kPlayerRecordSize : 0;
    case NetFrameType::PlayerIdAt:
      return 4;
    case NetFrameType::PlayerName:
      return fromClient ? 4 : 0;
    case NetFrameType::PlayerCount:
    case NetFrameType::Hello:
      return fromClient ? 0 : 4;
    default:
      return 0;
  }
}

}  // namespace

void NetFrame::Start(NetFrameType type, int32_t destination, int32_t source) {
  SetType(type);
  SetLength(0);
  SetDestination(destination);
  SetSource(source);
}

void NetFrame::StartWithInt(NetFrameType type, int32_t destination, int32_t source, int32_t value) {
  Start(type, destination, source);
  SetLength(4);
  SetPayloadInt(value);
}

void NetFrame::StartWithText(NetFrameType type, int32_t destination, int32_t source, const char* text,
                             uint32_t length) {
  Start(type, destination, source);
  SetLength(length);
  std::memcpy(Payload(), text, length);
}

NLint SealForWire(NetFrame& frame) {
  std::memcpy(frame.bytes, kTag, sizeof kTag);
  const uint32_t length = frame.Length() <= kMaxFramePayload ? frame.Length() : kMaxFramePayload;
  std::memset(frame.Payload() + length, 0, kFrameSpareBytes);
  return static_cast<NLint>(length + kFrameHeaderSize + kFrameSpareBytes);
}

// A packet socket takes a whole packet or nothing, so the frame is never
// cut: until the socket takes it, the frame waits for room.
bool SendFrame(NLsocket socket, NetFrame& frame, std::chrono::steady_clock::time_point deadline) {
  const NLint total = SealForWire(frame);
  while (true) {
    const NLint count = nlWrite(socket, frame.bytes, total);
    if (count < 0) return nlWrite(socket, frame.bytes, total) == total;
    if (count == total) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    WaitOnSockets({{socket, false, true}}, -1, static_cast<int>(left.count()));
  }
}

NLint ReadFrame(NLsocket socket, NetFrame& frame, FrameOrigin origin, bool& accepted) {
  frame.bytes[0] = 0;
  frame.SetLength(0);
  const NLint count = nlRead(socket, frame.bytes, kFrameBufferSize);
  const uint32_t length = frame.Length();
  accepted = count >= static_cast<NLint>(kFrameHeaderSize + kFrameSpareBytes) &&
             std::memcmp(frame.bytes, kTag, sizeof kTag) == 0 && length <= kMaxFramePayload &&
             static_cast<uint32_t>(count) == length + kFrameHeaderSize + kFrameSpareBytes &&
             length >= RequiredPayload(frame.Type(), origin);
  if (accepted) frame.Payload()[length] = 0;
  return count;
}
