// Plain loopback sockets for the tests: a peer that speaks the packet
// framing and MRVN frames by hand (well or badly), and the frames' bytes.
// Every wait ends at a deadline.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

constexpr std::chrono::milliseconds kNetDeadline{5000};

// A port on 127.0.0.1 that nobody used a moment ago.
int FreeLoopbackPort();

// "NL", the length as a big-endian 16-bit number, the payload.
std::string Packet(const std::string& payload);
// An MRVN frame as it goes on the wire: header, payload, 3 zero bytes.
std::string Frame(uint8_t type, int32_t destination, int32_t source, const std::string& payload = "");
std::string Int32Bytes(int32_t value);
// A RegisterPlayer payload: the 152-byte record with the name.
std::string PlayerRecord(const std::string& name, uint8_t internal = 0);

// Fields of a frame's bytes.
uint8_t FrameType(const std::string& frame);
int32_t FrameDestination(const std::string& frame);
int32_t FrameSource(const std::string& frame);
std::string FramePayload(const std::string& frame);
int32_t FramePayloadInt(const std::string& frame);

class RawSocket {
 public:
  RawSocket() = default;
  explicit RawSocket(int fd) : fd_(fd) {}
  ~RawSocket();
  RawSocket(RawSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  RawSocket& operator=(RawSocket&& other) noexcept;

  // Connects to 127.0.0.1:port; false when refused. A receive buffer given
  // (in bytes) comes with the segment size of an ordinary link.
  bool Connect(int port, int receiveBuffer = 0);
  // Listens on 127.0.0.1 at an ephemeral port.
  bool Listen(int receiveBuffer = 0);
  int Port() const;
  // The next connection, or an invalid socket at the deadline.
  RawSocket Accept();
  bool Valid() const { return fd_ >= 0; }

  bool SendBytes(const std::string& bytes);
  bool SendPacket(const std::string& payload) { return SendBytes(Packet(payload)); }
  // Exactly count bytes; nothing at the deadline or at a close.
  std::optional<std::string> ReadBytes(size_t count, std::chrono::milliseconds deadline = kNetDeadline);
  // Up to most bytes of what has arrived, waiting for the first up to the
  // wait; "" when none came or the peer closed.
  std::string ReadAvailable(size_t most, std::chrono::milliseconds wait);
  // The next packet's payload; nothing at the deadline or at a close.
  std::optional<std::string> ReadPacket(std::chrono::milliseconds deadline = kNetDeadline);
  // The next packet that is a frame of the type, skipping others.
  std::optional<std::string> ReadFrameOfType(uint8_t type, std::chrono::milliseconds deadline = kNetDeadline);
  // True when the peer closed (or reset) the connection before the deadline;
  // whatever it sent first is read and dropped.
  bool WaitClosed(std::chrono::milliseconds deadline = kNetDeadline);
  // Ends the sending side only: the peer sees the end of the stream.
  void ShutdownWrite();
  // Closes with a reset instead of an orderly end.
  void Reset();
  void Close();

 private:
  bool ReadExactly(char* bytes, size_t count, std::chrono::steady_clock::time_point deadline);
  int fd_ = -1;
};

// A raw client that joined a host: its player registered and the first
// AssignId read. Its id is then the assigned one.
struct RawPlayer {
  RawSocket socket;
  int32_t id = -1;
};
std::optional<RawPlayer> JoinAsRawPlayer(int port, const std::string& name, int receiveBuffer = 0);
// Sends a request and returns the answer of its type.
std::optional<std::string> AskAsRawPlayer(RawPlayer& player, uint8_t type, const std::string& payload = "");
