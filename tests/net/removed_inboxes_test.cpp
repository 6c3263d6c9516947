// The room the removed players' texts keep: together no more than one
// bound, the player removed longest ago losing its texts first, and each
// player its newest first.
#include <gtest/gtest.h>

#include <string>

#include "net/net_player.h"

namespace {

// Text number i, 1,000 bytes long, so that order shows.
std::string Numbered(int i) {
  std::string text = std::to_string(i);
  text.resize(1000, '.');
  return text;
}

NetPlayer& AddPlayer(NetPlayerList& players, int32_t id, uint64_t removal, int texts) {
  NetPlayer& player = players.emplace_back();
  player.record.id = id;
  player.removal = removal;
  NetFrame text;
  for (int i = 0; i < texts; ++i) {
    const std::string payload = Numbered(i);
    text.StartWithText(NetFrameType::Text, id, 0, payload.c_str(), static_cast<uint32_t>(payload.size()));
    player.inbox.Push(text);
  }
  return player;
}

// Whether the inbox holds texts 0 to size - 1, in order.
bool HoldsAPrefixInOrder(const Inbox& inbox) {
  int expected = 0;
  for (const InboxMessage& message : inbox) {
    if (message.text != Numbered(expected++)) return false;
  }
  return true;
}

TEST(RemovedInboxesTest, KeepOneBoundTogetherAndLoseThePlayerRemovedLongestAgoFirst) {
  NetPlayerList players;
  // The list's order is not the order of removal.
  const NetPlayer& inGame = AddPlayer(players, 101, 0, 2000);
  const NetPlayer& second = AddPlayer(players, 102, 2, 700);
  const NetPlayer& first = AddPlayer(players, 103, 1, 700);
  const NetPlayer& third = AddPlayer(players, 104, 3, 700);
  const size_t before = RemovedInboxBytes(players);
  ASSERT_GT(before, kRemovedInboxesBound + first.inbox.HeldBytes());

  const size_t freed = TrimRemovedInboxes(players);

  EXPECT_EQ(freed, before - RemovedInboxBytes(players));
  EXPECT_LE(RemovedInboxBytes(players), kRemovedInboxesBound);
  EXPECT_GT(RemovedInboxBytes(players) + Inbox::BytesToHold(NetFrame()) + 1000, kRemovedInboxesBound)
      << "more was dropped than the bound asks";
  EXPECT_TRUE(first.inbox.empty());
  EXPECT_LT(second.inbox.size(), 700u);
  EXPECT_FALSE(second.inbox.empty());
  EXPECT_TRUE(HoldsAPrefixInOrder(second.inbox));
  EXPECT_EQ(third.inbox.size(), 700u);
  EXPECT_EQ(inGame.inbox.size(), 2000u) << "a player in the game lost texts";
}

TEST(RemovedInboxesTest, WithinTheBoundNothingIsDropped) {
  NetPlayerList players;
  AddPlayer(players, 101, 1, 500);
  AddPlayer(players, 102, 2, 500);
  EXPECT_EQ(TrimRemovedInboxes(players), 0u);
  EXPECT_EQ(players.front().inbox.size(), 500u);
  EXPECT_EQ(players.back().inbox.size(), 500u);
}

}  // namespace
