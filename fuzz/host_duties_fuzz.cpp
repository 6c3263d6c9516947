// The host's handling of its client connections: a hosted session runs its
// worker in this process, listening on a Unix-domain socket (so no TCP
// timer can hold bytes back), and each input is what up to three clients
// send on fresh connections before they end their streams: relays,
// removals and checks of who speaks for which player then run across
// connections. The clients read everything the host sends until it drops
// each connection, which it must do once the stream ends; meanwhile the
// host's registry must stay within its caps of players per connection and
// hand out every id once, every frame the host sends must keep the frame
// rules and go to a player of the connection it is sent on, and the hosted
// game must go on. The host has two players of its own, ids 1 and 2, that
// registered through its connection to itself before the first input:
// what the clients send them is relayed over that connection, which must
// never be dropped, and every message they are handed must be a Text for
// them. Each input starts with a registry that holds only those two and
// gives the clients' players ids from 101, so seeds can speak for them.
//
// An input is a run of pieces: a byte that names the connection (its value
// modulo 3), a byte of length (0: the rest of the input) and that many
// bytes, which the client sends on that connection. Before a piece goes
// out on another connection than the last one, the host has read the last
// one's bytes, so the order of the pieces is the order the host serves them.
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/host_clients.h"
#include "fuzz/local_stream.h"
#include "net/net_session.h"
#include "net/session_worker.h"

namespace {

constexpr auto kDropBound = std::chrono::seconds(10);

struct ClientPiece {
  int connection;
  const uint8_t* bytes;
  size_t size;
};

// The input's pieces, as laid out at the top of the file; a lone last byte
// is no piece.
std::vector<ClientPiece> SplitIntoPieces(const uint8_t* data, size_t size) {
  std::vector<ClientPiece> pieces;
  size_t offset = 0;
  while (size - offset >= 2) {
    const int connection = data[offset] % HostClients::kConnections;
    const size_t rest = size - offset - 2;
    const size_t length = data[offset + 1] == 0 || data[offset + 1] > rest ? rest : data[offset + 1];
    pieces.push_back({connection, data + offset + 2, length});
    offset += 2 + length;
  }
  return pieces;
}

// The hosted session, made once per process, with the host's own players.
class Host {
 public:
  Host() {
    FuzzRequire(nlInit() == NL_TRUE && nlSelectNetwork(NL_IP) == NL_TRUE, "the network layer does not start");
    session_.listenSocket = ListenLocally(address_);
    session_.sessionSocket = ConnectLocally(address_);
    session_.hosting = 1;
    FuzzRequire(session_.StartWorker(), "the worker does not start");
    RegisterOwnPlayers();
  }

  const LocalAddress& Address() const { return address_; }

  void CheckRegistry() {
    SessionLock hold(session_);
    FuzzRequire(session_.workerRunning == 1, "the hosted game ended");
    // Players a program added and request players, per connection.
    std::map<std::pair<int32_t, bool>, size_t> playersOnConnection;
    std::set<int32_t> ids;
    int32_t ownPlayers = 0;
    for (const NetPlayer& client : session_.clients) {
      const std::pair<int32_t, bool> kind{client.record.socket, client.record.internal != 0};
      FuzzRequire(++playersOnConnection[kind] <= kPlayersPerConnection, "more players on a connection than its cap");
      const int32_t id = client.record.id;
      const bool own = id >= kFirstOwnId && id < kFirstOwnId + kOwnPlayers;
      ownPlayers += own ? 1 : 0;
      FuzzRequire((own || (id >= kFirstPlayerId && id < session_.nextPlayerId)) && ids.insert(id).second,
                  "a registered player's id was not handed out to it alone");
    }
    FuzzRequire(ownPlayers == kOwnPlayers, "the host's own players lost their registration");
  }

  // Waits until the dropped connections' players are gone, then starts
  // the clients' ids afresh.
  void AwaitDropped() {
    const auto deadline = std::chrono::steady_clock::now() + kDropBound;
    while (true) {
      {
        SessionLock hold(session_);
        if (session_.clients.size() == static_cast<size_t>(kOwnPlayers)) {
          session_.nextPlayerId = kFirstPlayerId;
          return;
        }
      }
      FuzzRequire(std::chrono::steady_clock::now() < deadline, "a dropped connection's players stay");
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }

  // Every message handed to the host's own players (only Texts become
  // messages) is for that player; they are taken, so no inbox fills up
  // over the inputs.
  void TakeOwnMessages() {
    SessionLock hold(session_);
    for (NetPlayer& player : session_.players) {
      for (const InboxMessage& message : player.inbox) {
        FuzzRequire(message.destination == player.record.id, "a host's player was handed another's message");
      }
      player.inbox.clear();
    }
  }

 private:
  static constexpr int32_t kFirstOwnId = 1;
  static constexpr int32_t kOwnPlayers = 2;

  void RegisterOwnPlayers() {
    {
      SessionLock hold(session_);
      session_.nextPlayerId = kFirstOwnId;
    }
    for (int32_t player = 0; player < kOwnPlayers; ++player) {
      FuzzRequire(session_.AddPlayerAndWait(("host" + std::to_string(player)).c_str(), 0) >= 0,
                  "the host's own player was not registered");
    }
    SessionLock hold(session_);
    session_.nextPlayerId = kFirstPlayerId;
  }

  NetSession session_;
  LocalAddress address_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Host& host = *new Host;  // its worker runs until the process ends
  {
    HostClients clients(host.Address(), [] { host.CheckRegistry(); });
    int previous = -1;
    for (const ClientPiece& piece : SplitIntoPieces(data, size)) {
      if (previous >= 0 && piece.connection != previous) clients.Settle(previous);
      clients.Send(piece.connection, piece.bytes, piece.size);
      previous = piece.connection;
    }
    FuzzRequire(clients.EndAll(), "the host kept a connection whose stream ended");
    FuzzRequire(!clients.CutShortUnforced(), "the host's last frame was cut short");
  }
  host.AwaitDropped();
  host.CheckRegistry();
  host.TakeOwnMessages();
  return 0;
}
