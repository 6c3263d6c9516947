// A hosted game against clients that send malformed frames, speak for
// players that are not theirs or try to make the host hold without bound;
// after each, the host still serves a well-behaved client.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "lifecycle/network_queries.h"
#include "net/net_commands.h"
#include "tests/net/hosted_game_fixture.h"

namespace {

using HostUnderAttackTest = HostedGameTest;

// The raw bytes one client sends, and whether it then shuts its write side to end the stream.
struct MalformedCase {
  const char* name;
  std::string bytes;  // as sent on the connection
  bool thenEndStream;
};

// Test names show the case by its name.
void PrintTo(const MalformedCase& testCase, std::ostream* out) { *out << testCase.name; }

// Overwrites the four bytes from offset 5 of the frame, where these cases put its length field,
// with the given length; replace keeps the frame's size, so only the field lies.
std::string WithLengthField(std::string frame, uint32_t length) {
  return frame.replace(5, 4, Int32Bytes(static_cast<int32_t>(length)));
}

class MalformedFrameTest : public HostUnderAttackTest, public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedFrameTest, EndsTheConnectionAndRelaysNothing) {
  RawSocket attacker;
  ASSERT_TRUE(attacker.Connect(port_));
  ASSERT_TRUE(attacker.SendBytes(GetParam().bytes));
  if (GetParam().thenEndStream) attacker.ShutdownWrite();
  // The host must end this connection by itself.
  EXPECT_TRUE(attacker.WaitClosed());
  // The count check needs its answer to be the good client's next packet, so anything relayed from
  // the malformed frame would turn the result into -1.
  EXPECT_EQ(CountSeenByGoodClient(), 1);
}

// ShorterThanAHeader sends 5 bytes, ClosedInMidPacket announces 0x20 = 32 bytes and sends 4, and
// the last two carry types whose payload is too short for what they need.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFrameTest,
    testing::Values(
        MalformedCase{"LengthOfFourGigabytes", Packet(WithLengthField(Frame(3, -1, 0), 0xFFFFFFFF)), false},
        MalformedCase{"LengthBeyondTheBytesSent", Packet(WithLengthField(Frame(3, -1, 0, "short"), 1000)), false},
        MalformedCase{"LengthBelowTheBytesSent", Packet(WithLengthField(Frame(3, -1, 0, "long text"), 2)), false},
        MalformedCase{"WrongTag", Packet("XRVN" + Frame(3, -1, 0, "x").substr(4)), false},
        MalformedCase{"ShorterThanAHeader", Packet("MRVN\x03"), false},
        MalformedCase{"NotPacketsAtAll", "GET / HTTP/1.0\r\n\r\n", false},
        MalformedCase{"ClosedInMidPacket", std::string("NL\x00\x20MRVN", 8), true},
        MalformedCase{"PacketLargerThanAFrame", Packet(std::string(2000, 'x')), false},
        MalformedCase{"RegistrationWithoutItsRecord", Packet(Frame(1, 0, 0, "short")), false},
        MalformedCase{"NumberedRequestWithoutItsNumber", Packet(Frame(102, 0, 0, "ab")), false}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST_F(HostUnderAttackTest, IdsAndAnswersFromAClientConnectionAreIgnored) {
  RawSocket attacker;
  ASSERT_TRUE(attacker.Connect(port_));
  std::string forged;
  // Forty pairs of an id assignment for player 666 and a count answer of 999: frames only a host
  // sends, arriving at the host from a client.
  for (int i = 0; i < 40; ++i) forged += Packet(Frame(2, 666, 0)) + Packet(Frame(101, 103, 0, Int32Bytes(999)));
  ASSERT_TRUE(attacker.SendBytes(forged));
  // None of the forgeries took effect: the next id is still 102 after Good's 101, and the count is
  // 2, not 999.
  EXPECT_STREQ(NETADDPLAYER_S("Host").CStr(), "102");
  EXPECT_EQ(NETREQUESTNUM(), 2.0);
}

TEST_F(HostUnderAttackTest, EmptyPacketsAreNothingToRead) {
  // Three empty packets, then the Hello answer shows they were served and changed nothing.
  ASSERT_TRUE(good_.socket.SendBytes(Packet("") + Packet("") + Packet("")));
  ASSERT_TRUE(Served(good_));
  EXPECT_EQ(CountSeenByGoodClient(), 1);
}

TEST_F(HostUnderAttackTest, AClientCannotSpeakForAnotherConnectionsPlayer) {
  ASSERT_STREQ(NETADDPLAYER_S("Host").CStr(), "102");
  std::optional<RawPlayer> mallory = JoinAsRawPlayer(port_, "Mallory");
  ASSERT_TRUE(mallory);
  ASSERT_EQ(mallory->id, 103);
  // A Text's sender is passed on as given unless it is another connection's
  // player; removals and requests only ever speak for this connection's.
  std::string frames = Packet(Frame(4, 0, good_.id)) + Packet(Frame(3, 102, good_.id, "forged")) +
                       Packet(Frame(101, 0, good_.id)) + Packet(Frame(3, 102, 999, "unregistered")) +
                       Packet(Frame(3, 102, mallory->id, "genuine"));
  // Five frames: a removal, a text and a count request all speaking for Good, a text from
  // unregistered id 999, and one from Mallory's own player.
  ASSERT_TRUE(mallory->socket.SendBytes(frames));
  ASSERT_TRUE(Served(*mallory));
  // Only the last two texts reach player 102: 999 belongs to no connection, so it passes as given,
  // and 103 is Mallory's own.
  EXPECT_STREQ(NETNEXTMSG_S("102").CStr(), "unregistered");
  EXPECT_STREQ(NETLASTSENDER_S().CStr(), "999");
  EXPECT_STREQ(NETNEXTMSG_S("102").CStr(), "genuine");
  EXPECT_STREQ(NETLASTSENDER_S().CStr(), "103");
  // An empty result means the queue for 102 is empty after the two texts.
  EXPECT_STREQ(NETNEXTMSG_S("102").CStr(), "");
  // Good is still registered, and its first packet since is its own answer.
  EXPECT_EQ(CountSeenByGoodClient(), 3);
}

TEST_F(HostUnderAttackTest, TheExitPathDoesNotWaitOnClientsThatStoppedReading) {
  std::vector<RawSocket> mute;
  // 20 clients with 16 players each, so with Good the count is 1 + 320 = 321.
  for (int i = 0; i < 20; ++i) mute.push_back(ConnectClientThatNeverReads(16));
  ASSERT_TRUE(GoodClientSeesCount(1 + 20 * 16));
  // Registered last, the listener gets its copy of a broadcast after theirs:
  // once it has them all, frames wait for every mute client.
  std::optional<RawPlayer> listener = JoinAsRawPlayer(port_, "Listener");
  ASSERT_TRUE(listener);
  constexpr int kBroadcasts = 8;
  for (int i = 0; i < kBroadcasts; ++i) ASSERT_TRUE(good_.socket.SendPacket(Frame(3, -1, good_.id, std::string(1024, 'b'))));
  // Once the listener has all 8 broadcasts, every copy for the mute clients has already been
  // tried, and exit must still end within a second.
  for (int i = 0; i < kBroadcasts; ++i) ASSERT_TRUE(listener->socket.ReadPacket());
  EXPECT_TRUE(ExitEndsWithin(std::chrono::seconds(1)));
}

TEST_F(HostUnderAttackTest, ABurstOfBroadcastsForTheHostsPlayersKeepsItsOwnConnection) {
  // 60 players for the host itself; -1 would mean one could not be added.
  for (int i = 0; i < 60; ++i) ASSERT_STRNE(NETADDPLAYER_S(("host" + std::to_string(i)).c_str()).CStr(), "-1");
  // Every copy for the host's players goes over its connection to itself,
  // which the worker reads only between cycles.
  std::vector<RawPlayer> crowd;
  for (int i = 0; i < 90; ++i) {
    std::optional<RawPlayer> player = JoinAsRawPlayer(port_, "crowd" + std::to_string(i));
    ASSERT_TRUE(player);
    crowd.push_back(std::move(*player));
  }
  const std::string text(1024, 'c');
  // Each of the 90 raw players broadcasts 1 KB, and each broadcast is copied to all 60 host
  // players over the host's connection to itself.
  for (RawPlayer& player : crowd) ASSERT_TRUE(player.socket.SendPacket(Frame(3, -1, player.id, text)));
  // A Hello answer for each sender shows its broadcast was served before the count is asked.
  for (RawPlayer& player : crowd) ASSERT_TRUE(Served(player));
  // 151 = Good + 60 host players + 90 raw players.
  EXPECT_EQ(NETREQUESTNUM(), 151.0);
  // A further player can still be added, so the host's own connection survived the burst.
  EXPECT_STRNE(NETADDPLAYER_S("one more").CStr(), "-1");
}

TEST_F(HostUnderAttackTest, ADroppedConnectionTakesAllItsPlayersAlong) {
  RawSocket many;
  ASSERT_TRUE(many.Connect(port_));
  for (const char* name : {"one", "two", "three"}) {
    many.SendPacket(Frame(1, 0, 0, PlayerRecord(name)));
    // Each assignment is awaited before the next registration goes out.
    ASSERT_TRUE(many.ReadFrameOfType(2));
  }
  // 4 = Good + the three players of this one connection.
  ASSERT_TRUE(GoodClientSeesCount(4));
  // Closing this one connection drops all three of its players, so the count returns to 1.
  many.Close();
  EXPECT_TRUE(GoodClientSeesCount(1));
  // The next connection may get the same socket number; it starts empty.
  std::optional<RawPlayer> next = JoinAsRawPlayer(port_, "next");
  ASSERT_TRUE(next);
  // 2 = Good + next, so nothing from the dropped connection carries over to the one that follows.
  EXPECT_TRUE(GoodClientSeesCount(2));
}

TEST_F(HostUnderAttackTest, OneConnectionRegistersAtMost64Players) {
  std::optional<RawPlayer> greedy = JoinAsRawPlayer(port_, "greedy0");
  ASSERT_TRUE(greedy);
  std::string registrations;
  // Seventy registrations in all with greedy0; the Hello after them marks the end, as the host
  // serves this connection's frames in order.
  for (int i = 1; i < 70; ++i) registrations += Packet(Frame(1, 0, 0, PlayerRecord("greedy" + std::to_string(i))));
  ASSERT_TRUE(greedy->socket.SendBytes(registrations + Packet(Frame(104, 0, greedy->id))));
  int assigned = 1;
  // Counts the type-2 assignments until the Hello answer arrives.
  for (std::optional<std::string> frame; (frame = greedy->socket.ReadPacket()) && FrameType(*frame) != 104;) {
    assigned += FrameType(*frame) == 2 ? 1 : 0;
  }
  EXPECT_EQ(assigned, static_cast<int>(kPlayersPerConnection));
  EXPECT_TRUE(GoodClientSeesCount(1 + static_cast<int>(kPlayersPerConnection)));
}

TEST_F(HostUnderAttackTest, TheHostHoldsAtMost100Connections) {
  // Held already: the host's connection to itself and the good client's.
  std::vector<RawSocket> crowd(99);
  for (RawSocket& socket : crowd) ASSERT_TRUE(socket.Connect(port_));
  EXPECT_TRUE(crowd.back().WaitClosed());
  EXPECT_FALSE(crowd[97].WaitClosed(std::chrono::milliseconds(100)));
  // The good client is still served with the host at its limit.
  EXPECT_EQ(CountSeenByGoodClient(), 1);
}

TEST_F(HostUnderAttackTest, AHostPlayerThatDoesNotReadKeepsEveryTextAClientSent) {
  ASSERT_STREQ(NETADDPLAYER_S("Host").CStr(), "102");
  std::string texts;
  // 300 texts for host player 102, which reads none of them until the whole batch is served.
  for (int i = 0; i < 300; ++i) texts += Packet(Frame(3, 102, good_.id, "t" + std::to_string(i)));
  ASSERT_TRUE(good_.socket.SendBytes(texts));
  ASSERT_TRUE(Served(good_));
  // All 300 come out in the order sent, so none was dropped while they waited.
  for (int i = 0; i < 300; ++i) ASSERT_EQ(std::string(NETNEXTMSG_S("102").CStr()), "t" + std::to_string(i));
  EXPECT_STREQ(NETNEXTMSG_S("102").CStr(), "");
}

TEST_F(HostUnderAttackTest, ARecordWithoutANulGivesA127CharacterName) {
  std::string record = PlayerRecord("");
  // Fills 128 bytes from offset 10 of the record, where the test puts the name, leaving no NUL;
  // the host keeps the first 127 of them.
  record.replace(10, 128, std::string(128, 'z'));
  RawSocket client;
  ASSERT_TRUE(client.Connect(port_));
  client.SendPacket(Frame(1, 0, 0, record));
  const std::optional<std::string> assigned = client.ReadFrameOfType(2);
  ASSERT_TRUE(assigned);
  // Good asks for the name of the new player, whose id is the destination of the assignment frame.
  good_.socket.SendPacket(Frame(103, 0, good_.id, Int32Bytes(FrameDestination(*assigned))));
  EXPECT_EQ(good_.socket.ReadPacket(), Frame(103, good_.id, 0, std::string(127, 'z')));
}

}  // namespace
