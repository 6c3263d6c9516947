// The host's handling of a client connection: a hosted session runs its
// worker in this process (its listening socket on 127.0.0.1), and each
// input is what one client sends on a fresh connection before it ends the
// stream. The client reads everything the host sends until the host drops
// the connection, which it must do once the stream ends; meanwhile the
// host's registry must stay within its cap of players per connection and
// hand out every id once, every frame the host sends must keep the frame
// rules, and the hosted game must go on. Each input starts with an empty
// registry whose ids begin at 101, so seeds can speak for their players.
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <set>
#include <thread>

#include "fuzz/adopted_socket.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/loopback_client.h"
#include "fuzz/packet_stream_model.h"
#include "net/net_session.h"
#include "net/session_worker.h"

namespace {

constexpr auto kDropBound = std::chrono::seconds(5);

// A listening socket on 127.0.0.1 at an ephemeral port, adopted by the
// layer as the host's own nlOpen and nlListen would make it.
NLsocket ListenOnLoopback(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  sockaddr* name = reinterpret_cast<sockaddr*>(&address);
  FuzzRequire(fd >= 0 && bind(fd, name, length) == 0 && listen(fd, SOMAXCONN) == 0 &&
                  getsockname(fd, name, &length) == 0,
              "cannot listen on loopback");
  port = ntohs(address.sin_port);
  return AdoptPacketSocket(fd, true);
}

// The hosted session, made once per process. The host's own connection to
// its game is one end of a socket pair: nothing in these runs is sent on it.
class Host {
 public:
  Host() {
    FuzzRequire(nlInit() == NL_TRUE && nlSelectNetwork(NL_IP) == NL_TRUE, "the network layer does not start");
    session_.listenSocket = ListenOnLoopback(port_);
    int ends[2];
    FuzzRequire(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0, "cannot make a socket pair");
    session_.sessionSocket = AdoptPacketSocket(ends[0], false);
    ownEnd_ = ends[1];
    session_.hosting = 1;
    FuzzRequire(session_.StartWorker(), "the worker does not start");
  }

  int Port() const { return port_; }

  void CheckRegistry() {
    SessionLock hold(session_);
    FuzzRequire(session_.workerRunning == 1, "the hosted game ended");
    FuzzRequire(session_.clients.size() <= kPlayersPerConnection, "more players on a connection than its cap");
    std::set<int32_t> ids;
    for (const NetPlayer& client : session_.clients) {
      const int32_t id = client.record.id;
      FuzzRequire(id >= kFirstPlayerId && id < session_.nextPlayerId && ids.insert(id).second,
                  "a registered player's id was not handed out to it alone");
    }
  }

  // Waits until the dropped connection's players are gone, then starts
  // the registry's ids afresh.
  void AwaitDropped() {
    const auto deadline = std::chrono::steady_clock::now() + kDropBound;
    while (true) {
      {
        SessionLock hold(session_);
        if (session_.clients.empty()) {
          session_.nextPlayerId = kFirstPlayerId;
          return;
        }
      }
      FuzzRequire(std::chrono::steady_clock::now() < deadline, "a dropped connection's players stay");
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }

 private:
  NetSession session_;
  int port_ = 0;
  int ownEnd_ = -1;
};

// What the client reads from the host: whole packets, each a frame that
// keeps the frame rules; every id an AssignId gives is new.
class HostFrames {
 public:
  void Add(const uint8_t* bytes, size_t count) {
    stream_.Add(bytes, count);
    const uint8_t* packet = nullptr;
    size_t size = 0;
    PacketStreamModel::Next next;
    while ((next = stream_.Peek(packet, size)) == PacketStreamModel::Next::kPacket) {
      Check(packet, size);
      stream_.Take();
    }
    FuzzRequire(next == PacketStreamModel::Next::kIncomplete, "the host's packets are out of step");
  }

  bool CutShort() const { return stream_.Undelivered() != 0; }

 private:
  void Check(const uint8_t* packet, size_t size) {
    FuzzRequire(size >= 20 && std::memcmp(packet, "MRVN", 4) == 0, "the host sent a frame without its tag");
    const uint32_t length = LoadLittleEndian(packet + 5, 4);
    FuzzRequire(length <= kMaxFramePayload && size == length + 20, "the host sent a frame of a wrong length");
    FuzzRequire(packet[size - 1] == 0 && packet[size - 2] == 0 && packet[size - 3] == 0,
                "the host sent a frame with spare bytes set");
    if (packet[4] == static_cast<uint8_t>(NetFrameType::AssignId)) {
      FuzzRequire(assignedIds_.insert(LoadLittleEndian(packet + 9, 4)).second, "the host gave an id twice");
    }
  }

  PacketStreamModel stream_;
  std::set<uint32_t> assignedIds_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Host& host = *new Host;  // its worker runs until the process ends
  HostFrames frames;
  {
    LoopbackClient client(host.Port());
    client.Send(data, size);
    client.EndStream();
    const bool dropped = client.ReadToEnd([&](const uint8_t* bytes, size_t count) {
      frames.Add(bytes, count);
      host.CheckRegistry();
    });
    FuzzRequire(dropped, "the host kept a connection whose stream ended");
  }
  FuzzRequire(!frames.CutShort(), "the host's last frame was cut short");
  host.AwaitDropped();
  host.CheckRegistry();
  return 0;
}
