/*
 * Builds the test wire format by hand and drives loopback TCP sockets with deadlines. Packet puts
 * a four-byte header before a payload, with its last two bytes holding the length big-endian.
 * Frame adds a 17-byte header (type at offset 4, payload length at 5, destination at 9, source at
 * 13, integers little-endian), and the Frame* readers take it apart at the same offsets.
 * JoinAsRawPlayer and AskAsRawPlayer pair SendPacket with ReadFrameOfType.
 */
#include "tests/net/loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/byte_order.h"

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

// A deadline already past gives 0, so poll checks once instead of waiting; a negative timeout
// would make poll wait with no limit.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Expects at least at + 4 bytes in the string; the bytes 65 00 00 00 give 101.
int32_t LoadInt32(const std::string& bytes, size_t at) {
  return static_cast<int32_t>(LoadLittleEndian(reinterpret_cast<const uint8_t*>(bytes.data() + at), 4));
}

// Small packets go out at once, as the engine's own sockets send them.
int WithoutDelay(int fd) {
  const int on = 1;
  if (fd >= 0) setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

// A small receive buffer stands for a peer on an ordinary link, so its
// segments get an ordinary link's size: with loopback's 64 KB segments the
// sending side would grow its buffer to megabytes before it fills.
void SetReceiveBuffer(int fd, int size) {
  // Zero or less keeps the system's buffer and segment size; callers set both before connect or
  // listen, so they hold from the handshake on.
  if (size <= 0) return;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  const int ethernetSegment = 1460;
  setsockopt(fd, IPPROTO_TCP, TCP_MAXSEG, &ethernetSegment, sizeof ethernetSegment);
}

}  // namespace

int FreeLoopbackPort() {
  RawSocket probe;
  if (!probe.Listen()) return 0;
  return probe.Port();
}

std::string Packet(const std::string& payload) {
  std::string bytes = "NL";
  // Only the size's low 16 bits go out: a 300-byte payload gives 0x01 0x2C.
  bytes += static_cast<char>(payload.size() >> 8);
  bytes += static_cast<char>(payload.size() & 0xFF);
  return bytes + payload;
}

std::string Int32Bytes(int32_t value) {
  uint8_t bytes[4];
  StoreLittleEndian(static_cast<uint32_t>(value), bytes, 4);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The length field counts the payload only, not the three trailing zeros, so Frame(2, 101, 0) is 4
// + 1 + 4 + 4 + 4 + 0 + 3 = 20 bytes.
std::string Frame(uint8_t type, int32_t destination, int32_t source, const std::string& payload) {
  return "MRVN" + std::string(1, static_cast<char>(type)) + Int32Bytes(static_cast<int32_t>(payload.size())) +
         Int32Bytes(destination) + Int32Bytes(source) + payload + std::string(3, '\0');
}

// Ten bytes come before the name; a name past 128 characters is cut and the rest zero-filled, so
// "Ann" leaves 139 zeros.
std::string PlayerRecord(const std::string& name, uint8_t internal) {
  std::string record = Int32Bytes(-1) + Int32Bytes(-1) + static_cast<char>(internal) + '\0';
  record += name.substr(0, 128);
  record.resize(152, '\0');
  return record;
}

uint8_t FrameType(const std::string& frame) { return static_cast<uint8_t>(frame.at(4)); }
int32_t FrameDestination(const std::string& frame) { return LoadInt32(frame, 9); }
int32_t FrameSource(const std::string& frame) { return LoadInt32(frame, 13); }
std::string FramePayload(const std::string& frame) { return frame.substr(17, LoadInt32(frame, 5)); }
int32_t FramePayloadInt(const std::string& frame) { return LoadInt32(frame, 17); }

RawSocket::~RawSocket() { Close(); }

// The self check keeps a socket moved onto itself from closing its own descriptor.
RawSocket& RawSocket::operator=(RawSocket&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void RawSocket::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

void RawSocket::ShutdownWrite() { shutdown(fd_, SHUT_WR); }

void RawSocket::Reset() {
  // A linger time of zero makes close send a reset instead of an orderly end of stream.
  const linger abort{1, 0};
  setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  Close();
}

bool RawSocket::Connect(int port, int receiveBuffer) {
  Close();
  fd_ = WithoutDelay(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  SetReceiveBuffer(fd_, receiveBuffer);
  const sockaddr_in address = Loopback(port);
  return connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool RawSocket::Listen(int receiveBuffer) {
  Close();
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  SetReceiveBuffer(fd_, receiveBuffer);
  const sockaddr_in address = Loopback(0);
  return bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 128) == 0;
}

int RawSocket::Port() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

RawSocket RawSocket::Accept() {
  pollfd entry{fd_, POLLIN, 0};
  if (poll(&entry, 1, static_cast<int>(kNetDeadline.count())) != 1) return RawSocket();
  return RawSocket(WithoutDelay(accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)));
}

bool RawSocket::SendBytes(const std::string& bytes) {
  // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the test
  // process; a partial send also counts as failure.
  return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

bool RawSocket::ReadExactly(char* bytes, size_t count, Clock::time_point deadline) {
  size_t done = 0;
  while (done < count) {
    pollfd entry{fd_, POLLIN, 0};
    // Each poll gets only what is left of the one deadline; recv returning 0 means the peer ended
    // the stream before count bytes came.
    if (poll(&entry, 1, MillisecondsLeft(deadline)) != 1) return false;
    const ssize_t got = recv(fd_, bytes + done, count - done, 0);
    if (got <= 0) return false;
    done += got;
  }
  return true;
}

std::optional<std::string> RawSocket::ReadBytes(size_t count, std::chrono::milliseconds deadline) {
  std::string bytes(count, '\0');
  if (!ReadExactly(bytes.data(), count, Clock::now() + deadline)) return std::nullopt;
  return bytes;
}

std::optional<std::string> RawSocket::ReadPacket(std::chrono::milliseconds deadline) {
  // Header and payload share one deadline; header bytes 0 and 1 go unchecked, and a zero length
  // returns an empty payload without waiting.
  const Clock::time_point end = Clock::now() + deadline;
  unsigned char header[4];
  if (!ReadExactly(reinterpret_cast<char*>(header), 4, end)) return std::nullopt;
  std::string payload(header[2] << 8 | header[3], '\0');
  if (!ReadExactly(payload.data(), payload.size(), end)) return std::nullopt;
  return payload;
}

std::optional<std::string> RawSocket::ReadFrameOfType(uint8_t type, std::chrono::milliseconds deadline) {
  const Clock::time_point end = Clock::now() + deadline;
  // A frame shorter than the 17-byte header or of another type is dropped; a close or timeout
  // inside ReadPacket ends the search at once.
  while (Clock::now() < end) {
    std::optional<std::string> frame = ReadPacket(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()));
    if (!frame) return std::nullopt;
    if (frame->size() >= 17 && FrameType(*frame) == type) return frame;
  }
  return std::nullopt;
}

std::string RawSocket::ReadAvailable(size_t most, std::chrono::milliseconds wait) {
  std::string bytes(most, '\0');
  pollfd entry{fd_, POLLIN, 0};
  if (poll(&entry, 1, static_cast<int>(wait.count())) != 1) return "";
  // poll already saw data or a close, so this recv does not block; a close (0) or an error (-1)
  // gives an empty result.
  const ssize_t got = recv(fd_, bytes.data(), most, MSG_DONTWAIT);
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

bool RawSocket::WaitClosed(std::chrono::milliseconds deadline) {
  const Clock::time_point end = Clock::now() + deadline;
  char sink[4096];
  while (true) {
    pollfd entry{fd_, POLLIN, 0};
    if (poll(&entry, 1, MillisecondsLeft(end)) != 1) return false;
    // Arriving data is read and dropped; an orderly end or an error such as a reset both count as
    // closed, and only poll's timeout gives false.
    if (recv(fd_, sink, sizeof sink, 0) <= 0) return true;
  }
}

std::optional<RawPlayer> JoinAsRawPlayer(int port, const std::string& name, int receiveBuffer) {
  RawPlayer player;
  if (!player.socket.Connect(port, receiveBuffer)) return std::nullopt;
  // A type-1 frame carries the player record; the id the host assigns is the destination field of
  // the first type-2 frame that comes back.
  if (!player.socket.SendPacket(Frame(1, 0, 0, PlayerRecord(name)))) return std::nullopt;
  const std::optional<std::string> assigned = player.socket.ReadFrameOfType(2);
  if (!assigned) return std::nullopt;
  player.id = FrameDestination(*assigned);
  return player;
}

std::optional<std::string> AskAsRawPlayer(RawPlayer& player, uint8_t type, const std::string& payload) {
  // The player's id goes out as source, and the first frame of the same type that comes back is
  // taken as the answer.
  if (!player.socket.SendPacket(Frame(type, 0, player.id, payload))) return std::nullopt;
  return player.socket.ReadFrameOfType(type);
}
