// The MRVN frame: a 17-byte header (tag, type, payload length, destination,
// source), at most 1024 bytes of payload and 3 spare bytes. On the wire a
// frame is one packet of payload length + 20 bytes. Multi-byte fields are
// little-endian and unaligned.
#pragma once

#include <chrono>
#include <cstdint>

#include "net/hawknl/hawknl.h"
#include "platform/byte_order.h"

enum class NetFrameType : uint8_t {
  RegisterPlayer = 1,
  AssignId = 2,
  Text = 3,
  RemovePlayer = 4,
  PlayerCount = 101,
  PlayerIdAt = 102,
  PlayerName = 103,
  Hello = 104,
};

// Types above this one are requests to the host and its answers.
constexpr uint8_t kLastPlainFrameType = 99;

constexpr int kFrameBufferSize = 1044;
constexpr int kFrameHeaderSize = 17;
constexpr uint32_t kMaxFramePayload = 1024;
constexpr uint32_t kFrameSpareBytes = 3;
// Player ids: 0 is the host, -1 all players.
constexpr int32_t kHostId = 0;
constexpr int32_t kAllPlayers = -1;

struct NetFrame {
  uint8_t bytes[kFrameBufferSize] = {};

  uint8_t Type() const { return bytes[4]; }
  uint32_t Length() const { return LoadLittleEndian(bytes + 5, 4); }
  int32_t Destination() const { return static_cast<int32_t>(LoadLittleEndian(bytes + 9, 4)); }
  int32_t Source() const { return static_cast<int32_t>(LoadLittleEndian(bytes + 13, 4)); }
  uint8_t* Payload() { return bytes + kFrameHeaderSize; }
  const uint8_t* Payload() const { return bytes + kFrameHeaderSize; }
  // The payload's first 4 bytes as a number (requests and answers).
  int32_t PayloadInt() const { return static_cast<int32_t>(LoadLittleEndian(Payload(), 4)); }
  // The payload up to its NUL: the reader puts one after every payload.
  const char* PayloadText() const { return reinterpret_cast<const char*>(Payload()); }

  bool Is(NetFrameType type) const { return Type() == static_cast<uint8_t>(type); }
  void SetType(NetFrameType type) { bytes[4] = static_cast<uint8_t>(type); }
  void SetLength(uint32_t length) { StoreLittleEndian(length, bytes + 5, 4); }
  void SetDestination(int32_t id) { StoreLittleEndian(static_cast<uint32_t>(id), bytes + 9, 4); }
  void SetSource(int32_t id) { StoreLittleEndian(static_cast<uint32_t>(id), bytes + 13, 4); }
  void SetPayloadInt(int32_t value) { StoreLittleEndian(static_cast<uint32_t>(value), Payload(), 4); }

  // Fills the header of a frame with no payload.
  void Start(NetFrameType type, int32_t destination, int32_t source);
  // A frame of the type carrying one number.
  void StartWithInt(NetFrameType type, int32_t destination, int32_t source, int32_t value);
  // A frame of the type carrying the text's first length bytes (at most
  // kMaxFramePayload).
  void StartWithText(NetFrameType type, int32_t destination, int32_t source, const char* text, uint32_t length);
};

// How long a write from the main thread waits for the socket to take its
// frame.
constexpr std::chrono::milliseconds kFrameWriteWait{100};

// Writes the tag and sets the 3 bytes after the payload to 0; gives the
// frame's size on the wire (payload length + 20, the length cut to 1024).
NLint SealForWire(NetFrame& frame);

// Seals the frame and sends it on the socket as one packet, trying again
// while the socket takes nothing, up to the deadline; after a write fails
// it is tried once more. True when the socket took the whole frame.
bool SendFrame(NLsocket socket, NetFrame& frame, std::chrono::steady_clock::time_point deadline);

// Where a frame was read, which decides what it may ask for.
enum class FrameOrigin { kSessionSocket, kClientConnection };

// Reads one packet from the socket into the frame. Returns the packet's
// size as nlRead gave it (-1 on a read error, 0 when none was complete);
// accepted tells whether it is a well-formed frame: the tag, a length of
// at most 1024 that matches the bytes read, and the whole payload its type
// needs when it comes from that origin. An accepted frame has a NUL after
// its payload.
NLint ReadFrame(NLsocket socket, NetFrame& frame, FrameOrigin origin, bool& accepted);
