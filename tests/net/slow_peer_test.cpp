// A hosted game whose clients read slowly, pause or stop reading: the host
// queues what their connections cannot take yet, keeps every peer that
// takes bytes, drops one that is owed too much or takes nothing for too
// long, and meanwhile serves everyone else at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lifecycle/network_queries.h"
#include "net/net_commands.h"
#include "net/session_worker.h"
#include "tests/net/hosted_game_fixture.h"

namespace {

using namespace std::chrono_literals;

// Receive buffer of the slow and mute clients.
constexpr int kSmallBuffer = 4096;

// Whether the bytes read are the ones expected; a failure tells where they
// part instead of printing them all.
testing::AssertionResult SameBytes(const std::optional<std::string>& read, const std::string& expected) {
  if (!read) return testing::AssertionFailure() << "nothing read";
  if (*read == expected) return testing::AssertionSuccess();
  const auto parted = std::mismatch(read->begin(), read->end(), expected.begin(), expected.end());
  return testing::AssertionFailure() << "read " << read->size() << " bytes of " << expected.size()
                                     << ", parting at byte " << (parted.first - read->begin());
}

class SlowPeerTest : public HostedGameTest {
 protected:
  // Registers the players on the client's connection; their ids in order.
  static std::vector<int32_t> RegisterPlayers(RawSocket& client, int count) {
    std::vector<int32_t> ids;
    for (int i = 0; i < count; ++i) {
      client.SendPacket(Frame(1, 0, 0, PlayerRecord("p" + std::to_string(i))));
      const std::optional<std::string> assigned = client.ReadFrameOfType(2);
      if (!assigned) break;
      ids.push_back(FrameDestination(*assigned));
    }
    return ids;
  }

  // The good client's Text to the addressee as it goes on the wire, the
  // host's relay of it included: numbered, so that order shows.
  std::string TextTo(int32_t addressee, int number, size_t size) const {
    std::string text = std::to_string(number) + ":";
    text.resize(size, static_cast<char>('a' + number % 26));
    return Packet(Frame(3, addressee, good_.id, text));
  }
};

TEST_F(SlowPeerTest, AClientThatReadsNothingForASecondIsKeptAndGetsEveryFrameWholeAndInOrder) {
  std::optional<RawPlayer> paused = JoinAsRawPlayer(port_, "Paused", kSmallBuffer);
  ASSERT_TRUE(paused);
  const Clock::time_point pauseStart = Clock::now();
  // Far more than its link holds, less than the bound.
  std::string texts;
  for (int i = 0; i < 200; ++i) texts += TextTo(paused->id, i, 1000);
  ASSERT_TRUE(good_.socket.SendBytes(texts));
  ASSERT_TRUE(Served(good_));
  std::this_thread::sleep_until(pauseStart + 1s);
  EXPECT_TRUE(SameBytes(paused->socket.ReadBytes(texts.size()), texts));
  EXPECT_EQ(CountSeenByGoodClient(), 2);
}

TEST_F(SlowPeerTest, ANeverReadingClientIsDroppedWhenItsQueuePassesTheBound) {
  RawSocket mute = ConnectClientThatNeverReads(static_cast<int>(kPlayersPerConnection));
  const int32_t everyone = 1 + static_cast<int32_t>(kPlayersPerConnection);
  ASSERT_TRUE(GoodClientSeesCount(everyone));
  // Each broadcast owes the mute client a copy per player; the host drops
  // it with its players long before it could count as taking nothing.
  const Clock::time_point floodStart = Clock::now();
  int32_t count = everyone;
  while (count != 1 && Clock::now() < floodStart + kStalledPeerTime) {
    count = BroadcastAndCount();
    ASSERT_NE(count, -1) << "the good client's request went unanswered within its wait";
  }
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(mute.WaitClosed());
  EXPECT_TRUE(ExitEndsWithin(1s));
}

TEST_F(SlowPeerTest, ANeverReadingClientOwedLittleIsDroppedOnceItTookNothingForTheNoProgressTime) {
  std::optional<RawPlayer> mute = JoinAsRawPlayer(port_, "Mute", kSmallBuffer);
  ASSERT_TRUE(mute);
  // More than its link holds, far less than the bound.
  std::string texts;
  for (int i = 0; i < 200; ++i) texts += TextTo(mute->id, i, 1000);
  const Clock::time_point start = Clock::now();
  ASSERT_TRUE(good_.socket.SendBytes(texts));
  int32_t count = 2;
  while (count == 2 && Clock::now() < start + kStalledPeerTime + kNetDeadline) {
    count = CountSeenByGoodClient(kHostAnswerWait);
    ASSERT_NE(count, -1) << "the good client's request went unanswered within its wait";
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(count, 1);
  EXPECT_GE(Clock::now() - start, kStalledPeerTime);
  EXPECT_TRUE(mute->socket.WaitClosed());
}

TEST_F(SlowPeerTest, ASlowSteadyReaderDoesNotSlowAFastReader) {
  // Registered first, the slow reader's copies of each broadcast go out
  // before the fast reader's.
  RawSocket slow;
  ASSERT_TRUE(slow.Connect(port_, kSmallBuffer));
  const std::vector<int32_t> slowIds = RegisterPlayers(slow, 8);
  ASSERT_EQ(slowIds.size(), 8u);
  std::optional<RawPlayer> fast = JoinAsRawPlayer(port_, "Fast");
  ASSERT_TRUE(fast);
  std::string broadcasts, slowExpected, fastExpected;
  for (int i = 0; i < 50; ++i) {
    broadcasts += TextTo(-1, i, 600);
    for (int32_t id : slowIds) slowExpected += TextTo(id, i, 600);
    fastExpected += TextTo(fast->id, i, 600);
  }
  // A few KB every 30 ms: far behind what the host has for it, but never
  // taking nothing for long.
  std::string slowReceived;
  std::atomic<size_t> slowReadSoFar{0};
  std::thread slowReader([&] {
    const Clock::time_point deadline = Clock::now() + 20s;
    while (slowReceived.size() < slowExpected.size() && Clock::now() < deadline) {
      slowReceived += slow.ReadAvailable(8192, 100ms);
      slowReadSoFar = slowReceived.size();
      std::this_thread::sleep_for(30ms);
    }
  });
  EXPECT_TRUE(good_.socket.SendBytes(broadcasts));
  EXPECT_TRUE(SameBytes(fast->socket.ReadBytes(fastExpected.size()), fastExpected));
  const size_t slowReadMeanwhile = slowReadSoFar;
  slowReader.join();
  // Had the host waited on the slow reader, the fast one would have
  // finished only once what is left for the slow one fitted its
  // connection's buffers: with a third of it read.
  EXPECT_LT(slowReadMeanwhile, slowExpected.size() / 8) << "the fast reader waited for the slow one";
  EXPECT_TRUE(SameBytes(slowReceived, slowExpected));
}

// Clients with 8 players each that never read, while the good client
// broadcasts: every answer comes within its wait, the host's own included,
// until the host has dropped them all.
class NeverReadingCrowdTest : public SlowPeerTest, public testing::WithParamInterface<int> {};

TEST_P(NeverReadingCrowdTest, IsDroppedWhileEveryAnswerComesWithinItsWait) {
  ASSERT_STREQ(NETADDPLAYER_S("Host").CStr(), "102");
  std::vector<RawSocket> crowd;
  for (int i = 0; i < GetParam(); ++i) crowd.push_back(ConnectClientThatNeverReads(8));
  const int32_t good = 2;  // the good client's player and the host's
  ASSERT_TRUE(GoodClientSeesCount(good + 8 * GetParam()));
  int32_t count = -1;
  for (const Clock::time_point deadline = Clock::now() + 30s; count != good && Clock::now() < deadline;) {
    count = BroadcastAndCount();
    ASSERT_NE(count, -1) << "the good client's request went unanswered within its wait";
    ASSERT_GE(NETREQUESTNUM(), good) << "the host's own request went unanswered within its wait";
  }
  EXPECT_EQ(count, good);
  EXPECT_EQ(NETREQUESTNUM(), good);
  for (RawSocket& mute : crowd) EXPECT_TRUE(mute.WaitClosed());
}

INSTANTIATE_TEST_SUITE_P(Clients, NeverReadingCrowdTest, testing::Values(1, 10, 50));

}  // namespace
