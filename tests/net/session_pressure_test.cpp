// The network session under pressure: a flood through the host's
// connection to itself, players that never read next to players that do,
// players added and removed by the thousand, answers that come after their
// query gave up, and a removal made while the link to the host is full.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "lifecycle/network_queries.h"
#include "net/net_commands.h"
#include "tests/net/hosted_game_fixture.h"
#include "tests/net/hosted_session_fixture.h"
#include "tests/net/joined_session_fixture.h"
#include "tests/net/session_waits.h"

namespace {

using Clock = std::chrono::steady_clock;

class HostedGameUnderPressureTest : public HostedSessionTest {
 protected:
  static std::string HostCount() { return std::to_string(static_cast<int>(NETREQUESTNUM())); }
};

// Clients that send the host broadcasts of 1 KB as fast as it takes them,
// from senders nobody registered, until the flood is stopped.
class BroadcastFlood {
 public:
  BroadcastFlood(int port, int clients) {
    for (int client = 0; client < clients; ++client) {
      senders_.emplace_back([this, port, client] { Send(port, client); });
    }
  }
  ~BroadcastFlood() { Stop(); }
  void Stop() {
    stopped_ = true;
    for (std::thread& sender : senders_) {
      if (sender.joinable()) sender.join();
    }
  }

 private:
  void Send(int port, int client) {
    RawSocket socket;
    if (!socket.Connect(port)) return;
    std::string burst;
    for (int i = 0; i < 16; ++i) burst += Packet(Frame(3, -1, 9000 + client, std::string(1024, 'f')));
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (!stopped_ && Clock::now() < deadline && socket.SendBytes(burst)) {
    }
  }

  std::atomic<bool> stopped_{false};
  std::vector<std::thread> senders_;
};

// Every broadcast comes back to the host's players over its connection to
// itself, many times over what the worker reads of it in a cycle.
TEST_F(HostedGameUnderPressureTest, AFloodThroughItsOwnConnectionCostsTheHostsPlayersNoIdAndNoAnswer) {
  int held = 0;
  for (; held < 20; ++held) ASSERT_STRNE(NETADDPLAYER_S("before").CStr(), "-1");
  {
    BroadcastFlood flood(port_, 24);
    const Clock::time_point end = Clock::now() + std::chrono::seconds(4);
    while (Clock::now() < end) {
      // Adds and queries may give up while the flood lasts.
      if (held < 60 && std::string(NETADDPLAYER_S("during").CStr()) != "-1") ++held;
      NETREQUESTNUM();
      NETPLAYERIDAT_S(0);
    }
  }
  const BasicString after = NETADDPLAYER_S("after");
  ASSERT_STRNE(after.CStr(), "-1");
  ++held;
  EXPECT_EQ(AnswerWithin(HostCount, std::to_string(held)), std::to_string(held))
      << "the host counts a player the program was told had failed, or misses one it holds";
  EXPECT_STREQ(NETNAMEOFPLAYER_S(after).CStr(), "after");
  EXPECT_STREQ(NETPLAYERIDAT_S(0).CStr(), "101");
}

// Heap bytes in use.
size_t HeapInUse() { return mallinfo2().uordblks; }

TEST_F(HostedGameUnderPressureTest, PlayersAddedAndRemovedByTheThousandAreFreed) {
  const auto addAndRemove = [](int cycles) {
    for (int cycle = 0; cycle < cycles; ++cycle) {
      const BasicString id = NETADDPLAYER_S("passing");
      ASSERT_STRNE(id.CStr(), "-1");
      NETREMOVEPLAYER(id);
    }
  };
  const auto allFreed = [](NetSession& session) { return session.players.empty() && session.clients.empty(); };
  addAndRemove(500);
  ASSERT_TRUE(WaitUnderLock(allFreed));
  const size_t before = HeapInUse();
  addAndRemove(2000);
  ASSERT_TRUE(WaitUnderLock(allFreed));
  EXPECT_LT(HeapInUse(), before + 64 * 1024) << "2,000 cycles kept memory";
  // The next player is served as the first was.
  const BasicString id = NETADDPLAYER_S("last");
  EXPECT_EQ(NETSENDTEXT(id, id, "to itself"), 1.0);
  EXPECT_EQ(NextMessage(id.CStr()), "to itself");
}

// A registration nobody will answer: there is no game, or the host went
// away after it went out.
class LostRegistrationTest : public JoinedSessionTest, public testing::WithParamInterface<bool> {};

TEST_P(LostRegistrationTest, IsFreedOnceItsWaitGivesUp) {
  const bool joined = GetParam();
  if (joined) Join();
  auto add = std::async(std::launch::async, [] { return NETADDPLAYER_S("Lost"); });
  if (joined) {
    ASSERT_TRUE(host_.Connection().ReadFrameOfType(1));
  }
  ASSERT_STREQ(add.get().CStr(), "-1");
  if (joined) host_.Connection().Close();
  EXPECT_TRUE(WaitUnderLock([](NetSession& session) {
    return std::none_of(session.players.begin(), session.players.end(),
                        [](const NetPlayer& player) { return player.record.internal == 0; });
  }));
}

INSTANTIATE_TEST_SUITE_P(Cases, LostRegistrationTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "HostGone" : "NoGame");
                         });

// The inbox of the local player with the id, under the lock; an empty one
// when there is no such player.
const Inbox& InboxOf(const NetSession& session, int32_t id) {
  static const Inbox kNone;
  for (const NetPlayer& player : session.players) {
    if (player.record.id == id) return player.inbox;
  }
  return kNone;
}

// Numbered texts of 1 KB for the player, as packets.
std::string NumberedTexts(int32_t id, int count) {
  std::string texts;
  for (int i = 0; i < count; ++i) texts += Packet(Frame(3, id, 0, NumberedText(i, 1024)));
  return texts;
}

// Reads the player's next count messages; whether they were the numbered
// texts from 0 on.
testing::AssertionResult ReadsNumberedTexts(const char* id, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string message = NETNEXTMSG_S(id).CStr();
    if (message != NumberedText(i, 1024)) {
      return testing::AssertionFailure() << "message " << i << " of player " << id << " is \""
                                         << message.substr(0, 12) << "...\"";
    }
  }
  return testing::AssertionSuccess();
}

// Keeper is sent 4,200 texts of 1 KB it never reads; it stays in the game
// or is removed. Reader, added after, is sent 1,000 of its own.
class UnreadNeighbourTest : public JoinedSessionTest, public testing::WithParamInterface<bool> {};

TEST_P(UnreadNeighbourTest, TakesNoRoomFromAnotherPlayer) {
  const bool keeperRemoved = GetParam();
  Join();
  AddPlayer("Keeper", 102);
  ASSERT_TRUE(host_.Connection().SendBytes(NumberedTexts(102, 4200)));
  // The keeper fills what all inboxes hold together.
  ASSERT_TRUE(WaitUnderLock(
      [](NetSession& session) { return InboxOf(session, 102).HeldBytes() > kInboxBytesBound - 2 * 1024; }));
  if (keeperRemoved) {
    EXPECT_EQ(NETREMOVEPLAYER("102"), 1.0);
    ASSERT_EQ(host_.Connection().ReadPacket(), Frame(4, 0, 102));
  }
  AddPlayer("Reader", 103);
  ASSERT_TRUE(host_.Connection().SendBytes(NumberedTexts(103, 1000)));
  EXPECT_TRUE(WaitUnderLock([](NetSession& session) { return InboxOf(session, 103).size() == 1000; }))
      << "the reader was given no room";
  EXPECT_TRUE(ReadsNumberedTexts("103", 1000));
  EXPECT_STREQ(NETNEXTMSG_S("103").CStr(), "");
  // The keeper's texts stay readable, in order.
  EXPECT_TRUE(ReadsNumberedTexts("102", 1000));
}

INSTANTIATE_TEST_SUITE_P(Keeper, UnreadNeighbourTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Removed" : "InTheGame");
                         });

struct LateAnswerCase {
  const char* name;
  bool byName;  // NETNAMEOFPLAYER$, else NETPLAYERIDAT$
  int giveUps;  // queries that give up before the one that is answered
};

// Test names show the case by its name.
void PrintTo(const LateAnswerCase& testCase, std::ostream* out) { *out << testCase.name; }

// Query n asks for the player 102 + n, by name or by place.
const std::map<int32_t, std::string> kNames{{102, "Alice"}, {103, "Bob"}, {104, "Carol"}};

std::string Query(bool byName, int n) {
  if (byName) return NETNAMEOFPLAYER_S(std::to_string(102 + n).c_str()).CStr();
  return NETPLAYERIDAT_S(n).CStr();
}

std::string Answered(bool byName, int n) { return byName ? kNames.at(102 + n) : std::to_string(102 + n); }

// What a host answers to the request.
std::string AnswerTo(const std::string& request) {
  const uint8_t type = FrameType(request);
  const int32_t asker = FrameSource(request);
  if (type == 103) return Frame(type, asker, 0, kNames.at(FramePayloadInt(request)));
  if (type == 102) return Frame(type, asker, 0, Int32Bytes(102 + FramePayloadInt(request)));
  return Frame(type, asker, 0, Int32Bytes(1));
}

// The host stops answering while queries give up, then answers everything
// it was asked, in order, 0.3 s into the last query.
class LateAnswerTest : public JoinedSessionTest, public testing::WithParamInterface<LateAnswerCase> {};

TEST_P(LateAnswerTest, IsNeverTakenForALaterQuery) {
  const bool byName = GetParam().byName;
  const uint8_t queryType = byName ? 103 : 102;
  Join();
  RawSocket& host = host_.Connection();
  std::vector<std::string> asked;
  const auto readUpToTheQuery = [&] {
    for (std::optional<std::string> frame = host.ReadPacket(); frame; frame = host.ReadPacket()) {
      asked.push_back(*frame);
      if (FrameType(*frame) == queryType) return true;
    }
    return false;
  };
  for (int n = 0; n < GetParam().giveUps; ++n) {
    auto query = std::async(std::launch::async, [=] { return Query(byName, n); });
    ASSERT_TRUE(readUpToTheQuery());
    ASSERT_EQ(query.get(), byName ? "NO_DATA" : "0");
  }
  const int last = GetParam().giveUps;
  auto query = std::async(std::launch::async, [=] { return Query(byName, last); });
  ASSERT_TRUE(readUpToTheQuery());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (const std::string& request : asked) host.SendPacket(AnswerTo(request));
  EXPECT_EQ(query.get(), Answered(byName, last));
  // The answers owed to earlier queries are gone; the next one gets its own.
  auto next = std::async(std::launch::async, [=] { return Query(byName, 0); });
  const std::optional<std::string> request = host.ReadFrameOfType(queryType);
  ASSERT_TRUE(request);
  host.SendPacket(AnswerTo(*request));
  EXPECT_EQ(next.get(), Answered(byName, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, LateAnswerTest,
                         testing::Values(LateAnswerCase{"NameAfterOneGiveUp", true, 1},
                                         LateAnswerCase{"IdAfterOneGiveUp", false, 1},
                                         LateAnswerCase{"NameAfterTwoGiveUps", true, 2}),
                         [](const testing::TestParamInfo<LateAnswerCase>& info) {
                           return std::string(info.param.name);
                         });

// A query gives up, then a registration, and the next query's fence goes
// out in the same moment as the registration's, both from the request
// player. The host answers everything but that registration, in order,
// 0.3 s into the query: the query gets its own answer and the next player
// its id.
TEST_F(JoinedSessionTest, AQueryAndARegistrationGivingUpTogetherLeaveTheNextOfEachTheirOwnAnswer) {
  Join();
  RawSocket& host = host_.Connection();
  std::vector<std::string> asked;
  const auto readUpTo = [&](uint8_t type) {
    for (std::optional<std::string> frame = host.ReadPacket(); frame; frame = host.ReadPacket()) {
      asked.push_back(*frame);
      if (FrameType(*frame) == type) return true;
    }
    return false;
  };
  auto first = std::async(std::launch::async, [] { return Query(false, 0); });
  ASSERT_TRUE(readUpTo(102));
  ASSERT_EQ(first.get(), "0");
  auto lost = std::async(std::launch::async, [] { return NETADDPLAYER_S("Lost"); });
  ASSERT_TRUE(readUpTo(1));
  ASSERT_STREQ(lost.get().CStr(), "-1");
  auto query = std::async(std::launch::async, [] { return Query(false, 1); });
  ASSERT_TRUE(readUpTo(102));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (std::optional<std::string> frame = host.ReadPacket(std::chrono::milliseconds(100)); frame;
       frame = host.ReadPacket(std::chrono::milliseconds(100))) {
    asked.push_back(*frame);
  }
  for (const std::string& request : asked) {
    if (FrameType(request) != 1) host.SendPacket(AnswerTo(request));
  }
  EXPECT_EQ(query.get(), Answered(false, 1));
  auto next = std::async(std::launch::async, [] { return NETADDPLAYER_S("Next"); });
  ASSERT_TRUE(host.ReadFrameOfType(1));
  host.SendPacket(Frame(2, 102, 0));
  EXPECT_STREQ(next.get().CStr(), "102") << "the lost registration took the next player's id";
  EXPECT_TRUE(WaitUnderLock([](NetSession& session) { return session.players.size() == 2; }))
      << "the lost player still holds a place beside the request player and the next one";
}

// The host reads nothing until the link is full, then reads again.
class FullLinkTest : public JoinedSessionTest {
 protected:
  FullLinkTest() : JoinedSessionTest(4096) {}

  void FillTheLink() {
    const std::string text(1024, 's');
    double sent = 1.0;
    for (int attempt = 0; attempt < 100000 && sent == 1.0; ++attempt) sent = NETSENDTEXT("102", "103", text.c_str());
    ASSERT_EQ(sent, 0.0);
  }
};

TEST_F(FullLinkTest, ARemovalThatCouldNotGoOutGoesBeforeAnyLaterFrame) {
  Join();
  AddPlayer("Alice", 102);
  AddPlayer("Bob", 103);
  FillTheLink();
  EXPECT_EQ(NETREMOVEPLAYER("102"), 1.0);
  auto add = std::async(std::launch::async, [] { return NETADDPLAYER_S("Carol"); });
  std::optional<std::string> frame = host_.Connection().ReadPacket();
  while (frame && FrameType(*frame) == 3) frame = host_.Connection().ReadPacket();
  EXPECT_EQ(frame, Frame(4, 0, 102)) << "the removal was lost or overtaken";
  const std::optional<std::string> registration = host_.Connection().ReadFrameOfType(1);
  ASSERT_TRUE(registration);
  EXPECT_EQ(FramePayload(*registration), PlayerRecord("Carol"));
  host_.Connection().SendPacket(Frame(2, 104, 0));
  EXPECT_STREQ(add.get().CStr(), "104");
}

using RemovedPlayersTest = HostedGameTest;

// Each round a player is added, a client sends it 1,300 texts of 1 KB and
// it is removed without reading them.
TEST_F(RemovedPlayersTest, HoldWhatTheyWereNotSentToReadWithinOneBound) {
  constexpr int kTexts = 1300;
  std::string id;
  size_t heldAtTheTenthRound = 0;
  for (int round = 1; round <= 100; ++round) {
    id = NETADDPLAYER_S("P").CStr();
    ASSERT_NE(id, "-1");
    const int32_t player = std::stoi(id);
    ASSERT_TRUE(good_.socket.SendBytes(NumberedTexts(player, kTexts)));
    ASSERT_TRUE(WaitUnderLock([player](NetSession& session) { return InboxOf(session, player).size() == kTexts; }))
        << "round " << round << ": the removed players' texts leave the player in the game no room";
    EXPECT_EQ(NETREMOVEPLAYER(id.c_str()), 1.0);
    // Removed players with nothing left to read are gone.
    ASSERT_TRUE(WaitUnderLock([](NetSession& session) {
      return std::none_of(session.players.begin(), session.players.end(),
                          [](const NetPlayer& player) { return player.Removed() && player.inbox.empty(); });
    })) << "round " << round;
    if (round == 10) heldAtTheTenthRound = HeapInUse();
  }
  EXPECT_LT(HeapInUse(), heldAtTheTenthRound + 1024 * 1024) << "removed players kept their texts";
  EXPECT_TRUE(ReadsNumberedTexts(id.c_str(), 1000));
}

}  // namespace
