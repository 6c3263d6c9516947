#include "net/net_frame.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "net/net_player.h"

namespace {

constexpr uint8_t kTag[4] = {'M', 'R', 'V', 'N'};
constexpr std::chrono::milliseconds kStalledWriteRetry{1};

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

bool SendFrame(NLsocket socket, NetFrame& frame, std::chrono::milliseconds stalledWriteWait) {
  std::memcpy(frame.bytes, kTag, sizeof kTag);
  const uint32_t length = frame.Length() <= kMaxFramePayload ? frame.Length() : kMaxFramePayload;
  std::memset(frame.Payload() + length, 0, kFrameSpareBytes);
  const NLint total = static_cast<NLint>(length + kFrameHeaderSize + kFrameSpareBytes);
  NLint sent = 0;
  auto deadline = std::chrono::steady_clock::now() + stalledWriteWait;
  while (sent < total) {
    const NLint count = nlWrite(socket, frame.bytes + sent, total - sent);
    if (count < 0) return nlWrite(socket, frame.bytes + sent, total - sent) == total - sent;
    if (count > 0) {
      sent += count;
      deadline = std::chrono::steady_clock::now() + stalledWriteWait;
      continue;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kStalledWriteRetry);
  }
  return true;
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
