// What the host does with the frames its client connections brought in:
// registering players, relaying Text, removing players and answering
// requests.
#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "net/session_worker.h"

namespace {

// Request answers: the int32 answers carry a number, PlayerName the name.
int32_t CountedPlayers(const NetPlayerList& clients) {
  int32_t count = 0;
  // Only players whose record.internal is 0 are counted.
  for (const NetPlayer& player : clients) count += player.record.internal == 0 ? 1 : 0;
  return count;
}

// The registry players of the record's kind (request players, or a
// program's) that registered through the connection.
size_t PlayersOnConnection(const NetPlayerList& clients, NLsocket connection, const NetPlayerRecord& record) {
  size_t count = 0;
  for (const NetPlayer& client : clients) {
    // Both records count as the same kind when their internal fields are both zero or both
    // nonzero.
    const bool sameKind = (client.record.internal != 0) == (record.internal != 0);
    count += client.record.socket == connection && sameKind ? 1 : 0;
  }
  return count;
}

// The id of the counted player after n counted ones (a negative n gives
// the first); 0 when the list ends first.
int32_t CountedPlayerIdAt(const NetPlayerList& clients, int32_t n) {
  int32_t passed = 0;
  for (const NetPlayer& player : clients) {
    if (player.record.internal != 0) continue;
    // Example: with counted ids 5, 7 and 9, n = 1 skips 5 and gives 7; n = 3 gives 0.
    if (passed >= n) return player.record.id;
    ++passed;
  }
  return 0;
}

}  // namespace

// Linear search over the clients; callers compare the result with the list's end.
NetPlayerList::iterator SessionWorker::FindClient(int32_t id) const {
  return std::find_if(session_.clients.begin(), session_.clients.end(),
                      [id](const NetPlayer& player) { return player.record.id == id; });
}

bool SessionWorker::MaySpeakFor(const NetFrame& frame, NLsocket connection) const {
  // Registration and id assignment happen before the sender has an id, so these frames are
  // accepted from any connection.
  if (frame.Is(NetFrameType::RegisterPlayer) || frame.Is(NetFrameType::AssignId)) return true;
  const auto sender = FindClient(frame.Source());
  const bool registered = sender != session_.clients.end();
  // A registered id may speak only through the connection it registered on, so one connection
  // cannot act for another's players.
  if (registered) return sender->record.socket == connection;
  // An unregistered source may send Text only.
  return frame.Is(NetFrameType::Text);
}

void SessionWorker::ServeAsHost() {
  for (auto node = session_.incoming.begin(); node != session_.incoming.end();) {
    // Frames whose origin is the session socket are never erased here; they stay in incoming.
    const bool fromClient = node->origin != session_.sessionSocket;
    // A connection dropped earlier in this cycle asks for nothing more.
    const bool done = fromClient && (!IsOpen(node->origin) || ServeFrame(*node));
    // Frames that ServeFrame declines also stay queued.
    node = done ? session_.incoming.erase(node) : std::next(node);
  }
}

void SessionWorker::SendToClient(NLsocket connection, NetFrame& frame) {
  ClientConnection* target = FindConnection(connection);
  if (target == nullptr) return;
  const bool own = connection == ownConnection_;
  // On the host's own connection, a Text is skipped once the queue is past kSendQueueBound; that
  // connection is never dropped.
  if (own && frame.Is(NetFrameType::Text) && target->queue.QueuedBytes() > kSendQueueBound) return;
  target->queue.Push(frame, connection, Clock::now());
  const bool written = target->queue.Flush(connection);
  // Any other connection is dropped when its write fails or its queue grows past kSendQueueBound.
  if (!own && (!written || target->queue.QueuedBytes() > kSendQueueBound)) DropConnection(connection);
}

bool SessionWorker::ServeFrame(const NetQueueNode& node) {
  const NetFrame& frame = node.frame;
  if (frame.Is(NetFrameType::Text)) {
    RelayText(frame);
    return true;
  }
  // Frames other than Text that are not addressed to the host are left unserved.
  if (frame.Destination() != kHostId) return false;
  switch (static_cast<NetFrameType>(frame.Type())) {
    case NetFrameType::RegisterPlayer:
      RegisterClient(node);
      return true;
    case NetFrameType::RemovePlayer:
      RemoveClient(frame.Source(), node.origin);
      return true;
    case NetFrameType::PlayerCount:
    case NetFrameType::PlayerIdAt:
    case NetFrameType::PlayerName:
    case NetFrameType::Hello:
      Answer(node);
      return true;
    default:
      return false;
  }
}

void SessionWorker::RelayText(const NetFrame& text) {
  sent_ = text;
  // The addressees are collected while SessionLock is held, and the sends happen after it is
  // released.
  std::vector<std::pair<NLsocket, int32_t>> addressees;
  {
    SessionLock hold(session_);
    if (text.Destination() == kAllPlayers) {
      for (const NetPlayer& player : session_.clients) {
        const NetPlayerRecord& record = player.record;
        // A broadcast skips internal players, reserved players and the sender itself.
        if (record.internal == 0 && record.reserved == 0 && record.id != text.Source()) {
          addressees.emplace_back(record.socket, record.id);
        }
      }
    } else {
      const auto player = FindClient(text.Destination());
      // An unknown destination gets nothing, and no error is raised.
      if (player != session_.clients.end()) addressees.emplace_back(player->record.socket, player->record.id);
    }
  }
  for (const auto& addressee : addressees) {
    sent_.SetDestination(addressee.second);
    SendToClient(addressee.first, sent_);
  }
}

void SessionWorker::RegisterClient(const NetQueueNode& node) {
  NetPlayer player;
  player.record = NetPlayerRecord::ReadFrom(node.frame.Payload());
  // The connection and reserved fields come from the host, overriding whatever the payload
  // carried.
  player.record.socket = node.origin;
  player.record.reserved = 0;
  int32_t id = 0;
  {
    SessionLock hold(session_);
    // Beyond the cap, or once the ids are used up, a registration is not
    // answered.
    if (PlayersOnConnection(session_.clients, node.origin, player.record) >= kPlayersPerConnection ||
        session_.nextPlayerId == std::numeric_limits<int32_t>::max()) {
      return;
    }
    // Ids are handed out in increasing order and are never reused.
    id = session_.nextPlayerId++;
    player.record.id = id;
    session_.clients.push_back(std::move(player));
  }
  // The answer is addressed to the new id and goes back on the connection the registration came
  // on.
  sent_.Start(NetFrameType::AssignId, id, kHostId);
  SendToClient(node.origin, sent_);
}

void SessionWorker::RemoveClient(int32_t id, NLsocket connection) {
  SessionLock hold(session_);
  const auto player = FindClient(id);
  // Only the connection that registered the player can remove it; any other request is ignored.
  if (player != session_.clients.end() && player->record.socket == connection) session_.clients.erase(player);
}

void SessionWorker::Answer(const NetQueueNode& request) {
  const NetFrame& frame = request.frame;
  const auto type = static_cast<NetFrameType>(frame.Type());
  {
    SessionLock hold(session_);
    switch (type) {
      case NetFrameType::PlayerCount:
        sent_.StartWithInt(type, frame.Source(), kHostId, CountedPlayers(session_.clients));
        break;
      case NetFrameType::PlayerIdAt:
        // The payload number is the count of counted players to skip, as in CountedPlayerIdAt.
        sent_.StartWithInt(type, frame.Source(), kHostId, CountedPlayerIdAt(session_.clients, frame.PayloadInt()));
        break;
      case NetFrameType::PlayerName: {
        const auto player = FindClient(frame.PayloadInt());
        // An unknown player, or one with an empty name, gets no answer at all.
        if (player == session_.clients.end() || player->record.name[0] == 0) return;
        const uint32_t length = static_cast<uint32_t>(std::strlen(player->record.name));
        sent_.StartWithText(type, frame.Source(), kHostId, player->record.name, length);
        break;
      }
      default:
        // A Hello is answered with the number 1.
        sent_.StartWithInt(type, frame.Source(), kHostId, 1);
        break;
    }
  }
  // The requester registered through the connection the request came on.
  SendToClient(request.origin, sent_);
}
