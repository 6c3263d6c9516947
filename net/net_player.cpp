/*
 * Packs a player's record into a RegisterPlayer payload and reads it back, little-endian, and
 * keeps tallies over a player list. It sums the bytes held in inboxes and trims the removed
 * players' inboxes to kRemovedInboxesBound. It also counts the places one kind of player holds
 * with the host, which AddPlayerAndWait checks against kPlayersPerConnection.
 */
#include "net/net_player.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/byte_order.h"

namespace {

// Socket (4 bytes), id (4), internal and reserved come first, so the name fills bytes 10 to 137.
constexpr int kNameOffset = 10;

}  // namespace

void NetPlayerRecord::WriteTo(uint8_t* payload) const {
  // Zeroing first makes the unused tail, bytes 138 to 151, go out as 0.
  std::memset(payload, 0, kPlayerRecordSize);
  StoreLittleEndian(static_cast<uint32_t>(socket), payload, 4);
  StoreLittleEndian(static_cast<uint32_t>(id), payload + 4, 4);
  payload[8] = internal;
  payload[9] = reserved;
  std::memcpy(payload + kNameOffset, name, kPlayerNameSize);
}

NetPlayerRecord NetPlayerRecord::ReadFrom(const uint8_t* payload) {
  NetPlayerRecord record;
  record.socket = static_cast<int32_t>(LoadLittleEndian(payload, 4));
  record.id = static_cast<int32_t>(LoadLittleEndian(payload + 4, 4));
  record.internal = payload[8];
  record.reserved = payload[9];
  // Only 127 bytes are copied and the last is set to NUL, so a payload whose name has no NUL still
  // gives a terminated name.
  std::memcpy(record.name, payload + kNameOffset, kPlayerNameSize - 1);
  record.name[kPlayerNameSize - 1] = 0;
  return record;
}

void NetPlayerRecord::SetName(const char* text) {
  std::strncpy(name, text, kPlayerNameSize - 1);
  name[kPlayerNameSize - 1] = 0;
}

size_t InboxBytes(const NetPlayerList& players) {
  size_t bytes = 0;
  for (const NetPlayer& player : players) bytes += player.inbox.HeldBytes();
  return bytes;
}

size_t RemovedInboxBytes(const NetPlayerList& players) {
  size_t bytes = 0;
  for (const NetPlayer& player : players) bytes += player.Removed() ? player.inbox.HeldBytes() : 0;
  return bytes;
}

size_t TrimRemovedInboxes(NetPlayerList& players) {
  const size_t held = RemovedInboxBytes(players);
  if (held <= kRemovedInboxesBound) return 0;
  std::vector<NetPlayer*> removed;
  for (NetPlayer& player : players) {
    if (player.Removed()) removed.push_back(&player);
  }
  // Sorting by removal number puts the player removed longest ago first.
  std::sort(removed.begin(), removed.end(),
            [](const NetPlayer* left, const NetPlayer* right) { return left->removal < right->removal; });
  size_t freed = 0;
  // Drops newest texts until the total is within the bound; with 100 bytes held and a bound of 60,
  // it stops once 40 are freed.
  for (NetPlayer* player : removed) {
    while (held - freed > kRemovedInboxesBound && !player->inbox.empty()) freed += player->inbox.DropNewest();
  }
  return freed;
}

size_t PlacesHeld(const NetPlayerList& players, uint8_t internal) {
  size_t places = 0;
  for (const NetPlayer& player : players) {
    // Kinds are compared as zero against non-zero, so any non-zero internal byte counts as a
    // request player.
    const bool sameKind = (player.record.internal != 0) == (internal != 0);
    // Waiting and abandoned players still count, because their registration may yet take a place.
    places += sameKind && player.record.id != kIdGivenUp && !player.Removed() ? 1 : 0;
  }
  return places;
}
