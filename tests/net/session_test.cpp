// The network object's life and its commands, against a host played by
// the test or hosted in this process.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "lifecycle/network_queries.h"
#include "net/hawknl/socket_slot.h"
#include "net/net_commands.h"
#include "tests/net/hosted_session_fixture.h"
#include "tests/net/joined_session_fixture.h"
#include "tests/net/session_waits.h"

namespace {

using Clock = std::chrono::steady_clock;

// The fixture's TearDown ends the session once more, so after this test's second call the exit
// path has run three times on the same variable. Only the first call has a session to end; the
// others get a null pointer and must do nothing.
TEST_F(SessionTest, EndingASessionThatNeverStartedSendsNothingAndClearsThePointer) {
  // The next check passes only if this call nulls the runtime's own pointer, not a copy of it.
  EndNetSession(gRuntime.network);
  EXPECT_EQ(gRuntime.network, nullptr);
  EndNetSession(gRuntime.network);  // a second run of the exit path
}

TEST_F(SessionTest, AStopRightAfterTheStartStillEndsTheWorker) {
  // Fifty start/stop pairs, each with no pause between them, give many chances for the stop to
  // land before the worker thread has begun running.
  for (int round = 0; round < 50; ++round) {
    ASSERT_TRUE(Session().StartWorker());
    Session().StopWorker();
  }
  // The pause gives the last worker time to see the stop and clear workerRunning before the flags
  // are read.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The flags are read under the session lock because the worker writes them.
  SessionLock hold(Session());
  EXPECT_EQ(Session().workerRunning, 0);
  EXPECT_EQ(Session().stopRequested, 1);
}

TEST_F(SessionTest, ResetDropsThePlayersButKeepsQueuedFrames) {
  // One default element goes into each container so the checks can tell which ones Reset empties
  // and which it leaves alone.
  Session().players.emplace_back();
  Session().clients.emplace_back();
  Session().incoming.emplace_back();
  Session().replies.emplace_back();
  Session().nextPlayerId = 300;
  Session().Reset();
  EXPECT_TRUE(Session().players.empty());
  EXPECT_TRUE(Session().clients.empty());
  EXPECT_EQ(Session().incoming.size(), 1u);
  EXPECT_EQ(Session().replies.size(), 1u);
  // Ids start again at 101, the first id a hosted game hands out, as the hosted tests further down
  // show.
  EXPECT_EQ(Session().nextPlayerId, 101);
}

TEST_F(SessionTest, WithoutAGameTheCommandsGiveTheirFailureResults) {
  // A sender id planted beforehand shows that, without a game, NETLASTSENDER_S returns the stored
  // value unchanged.
  gRuntime.lastSenderId = 42;
  EXPECT_STREQ(NETADDPLAYER_S("Solo").CStr(), "-1");
  EXPECT_STREQ(NETNEXTMSG_S("101").CStr(), "");
  EXPECT_STREQ(NETLASTSENDER_S().CStr(), "42");
  // A removal reports 1.0 even for a negative id or one that no player holds.
  EXPECT_EQ(NETREMOVEPLAYER("-5"), 1.0);
  EXPECT_EQ(NETREMOVEPLAYER("101"), 1.0);
  EXPECT_EQ(NETSENDTEXT("101", "0", "nobody"), 0.0);
  EXPECT_EQ(NETREQUESTNUM(), 0.0);
  EXPECT_STREQ(NETPLAYERIDAT_S(0).CStr(), "0");
  EXPECT_STREQ(NETNAMEOFPLAYER_S("101").CStr(), "NO_DATA");
}

TEST_F(SessionTest, AJoinThatCannotConnectLeavesNoSocketBehind) {
  // The port is taken by a listener that is then closed, so nothing is listening on it when the
  // join tries to connect.
  RawSocket closedPort;
  closedPort.Listen();
  const std::string port = std::to_string(closedPort.Port());
  closedPort.Close();
  EXPECT_EQ(NETJOIN("", "127.0.0.1", port.c_str()), 0.0);
  // A failed join must leave both socket handles at NL_INVALID rather than keep a half-opened
  // socket.
  EXPECT_EQ(Session().sessionSocket, NL_INVALID);
  EXPECT_EQ(Session().listenSocket, NL_INVALID);
}

TEST_F(JoinedSessionTest, AHostThatAnswersAfter100MillisecondsIsJoinedAndAnswersEveryCommand) {
  constexpr std::chrono::milliseconds kSlow{100};
  const std::string port = host_.PortText();
  // NETJOIN blocks until the host has served the join, so it runs on another thread while the fake
  // host answers late.
  auto join = std::async(std::launch::async, [&] { return NETJOIN("", "127.0.0.1", port.c_str()); });
  ASSERT_TRUE(host_.ServeJoin(kSlow));
  ASSERT_EQ(join.get(), 1.0);
  RawSocket& connection = host_.Connection();
  auto add = std::async(std::launch::async, [] { return NETADDPLAYER_S("Ann"); });
  ASSERT_TRUE(connection.ReadPacket());
  std::this_thread::sleep_for(kSlow);
  // The id comes back in a type 2 frame 100 ms after the registration was read, which is slow but
  // still inside the session's wait.
  connection.SendPacket(Frame(2, 102, 0));
  EXPECT_STREQ(add.get().CStr(), "102");
  auto name = std::async(std::launch::async, [] { return NETNAMEOFPLAYER_S("102"); });
  ASSERT_TRUE(connection.ReadPacket());
  std::this_thread::sleep_for(kSlow);
  // The name answer is type 103 and is addressed to the fake host's request player.
  connection.SendPacket(Frame(103, kFakeHostRequestPlayer, 0, "Ann"));
  EXPECT_STREQ(name.get().CStr(), "Ann");
}

// A hostile host hands the waiting player one of the states a player has
// before its registration ends, then a real id.
class ReservedIdTest : public JoinedSessionTest, public testing::WithParamInterface<int32_t> {};

TEST_P(ReservedIdTest, IsNotTakenAsThePlayersId) {
  Join();
  AddPlayer("Ann", 101);
  auto second = std::async(std::launch::async, [] { return NETADDPLAYER_S("Bob"); });
  ASSERT_TRUE(host_.Connection().ReadPacket());
  // The reserved state comes first and must be ignored; only the id 102 that follows it may be
  // given to Bob.
  host_.Connection().SendPacket(Frame(2, GetParam(), 0));
  host_.Connection().SendPacket(Frame(2, 102, 0));
  EXPECT_STREQ(second.get().CStr(), "102");
  SessionLock hold(Session());
  // Three players mean the reserved answer did not create a player of its own.
  ASSERT_EQ(Session().players.size(), 3u);  // the request player, Ann and Bob
  EXPECT_STREQ(Session().players.back().record.name, "Bob");
  EXPECT_EQ(Session().players.back().record.id, 102);
}

// These are the three states a player can hold before the host has given it an id.
INSTANTIATE_TEST_SUITE_P(States, ReservedIdTest, testing::Values(kIdNew, kIdGivenUp, kIdWaiting));

struct UnansweredCase {
  const char* name;
  bool alphaFirst;    // Alpha registered before Beta
  bool answeredLate;  // Beta's id comes after Gamma's registration went out
};

// Test names show the case by its name.
void PrintTo(const UnansweredCase& testCase, std::ostream* out) { *out << testCase.name; }

// Beta's registration goes out, but the host gives no id within the wait:
// it answers only after Gamma's registration has gone out, or never. It
// answers every other frame, in the order it was asked.
class UnansweredRegistrationTest : public JoinedSessionTest, public testing::WithParamInterface<UnansweredCase> {};

TEST_P(UnansweredRegistrationTest, LeavesNoIdToALaterPlayerAndBlocksNone) {
  Join();
  if (GetParam().alphaFirst) AddPlayer("Alpha", 102);
  RawSocket& host = host_.Connection();
  auto beta = std::async(std::launch::async, [] { return NETADDPLAYER_S("Beta"); });
  // Beta's registration is read but never answered, so NETADDPLAYER_S gives up and returns -1.
  ASSERT_TRUE(host.ReadFrameOfType(1));
  ASSERT_STREQ(beta.get().CStr(), "-1");
  // This is the id the host would have given Beta: 103 when Alpha already holds 102, otherwise
  // 102.
  const int32_t betaLateId = GetParam().alphaFirst ? 103 : 102;
  int32_t nextId = betaLateId;
  bool lateIdDue = GetParam().answeredLate;
  std::vector<std::string> sinceBeta;
  for (const char* name : {"Gamma", "Delta", "Epsilon"}) {
    auto add = std::async(std::launch::async, [name] { return NETADDPLAYER_S(name); });
    const size_t first = sinceBeta.size();
    // Frames are read until at least one new frame has arrived and the newest is a registration
    // (type 1). Any frames that came before it stay in sinceBeta.
    while (sinceBeta.size() == first || FrameType(sinceBeta.back()) != 1) {
      const std::optional<std::string> frame = host.ReadPacket();
      ASSERT_TRUE(frame);
      sinceBeta.push_back(*frame);
    }
    // The late id for Beta is sent once, before the new player's own answer. For example, with
    // Alpha registered it is 103, then Gamma gets 104, Delta 105 and Epsilon 106.
    if (lateIdDue) host.SendPacket(Frame(2, nextId++, 0));
    lateIdDue = false;
    for (size_t i = first; i < sinceBeta.size(); ++i) {
      const std::string& frame = sinceBeta[i];
      // Each frame of type 104 gets an answer carrying 1, sent to its source, because the host
      // answers every frame except Beta's registration.
      if (FrameType(frame) == 104) host.SendPacket(Frame(104, FrameSource(frame), 0, Int32Bytes(1)));
      if (FrameType(frame) == 1) host.SendPacket(Frame(2, nextId++, 0));
    }
    // The newest id the host handed out must be the one the new player got. A late id must not be
    // taken by the player added after Beta.
    EXPECT_EQ(std::string(add.get().CStr()), std::to_string(nextId - 1)) << name;
  }
  // A late id is Beta's: the host is told to forget it, and only it.
  std::vector<std::string> removals;
  // Type 4 frames are removals; only these are collected from the traffic that followed Beta.
  for (const std::string& frame : sinceBeta) {
    if (FrameType(frame) == 4) removals.push_back(frame);
  }
  if (GetParam().answeredLate) {
    EXPECT_EQ(removals, std::vector<std::string>{Frame(4, 0, betaLateId)});
  } else {
    EXPECT_TRUE(removals.empty());
  }
  // The request player plus Gamma, Delta and Epsilon makes four players, and Alpha makes five.
  // Beta must not be among them.
  const size_t held = GetParam().alphaFirst ? 5 : 4;
  EXPECT_TRUE(WaitUnderLock([held](NetSession& session) { return session.players.size() == held; }))
      << "Beta still holds a place beside the request player and the players after it";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnansweredRegistrationTest,
                         testing::Values(UnansweredCase{"AfterARegisteredPlayerAnsweredLate", true, true},
                                         UnansweredCase{"AfterARegisteredPlayerNeverAnswered", true, false},
                                         UnansweredCase{"AsTheFirstPlayerAnsweredLate", false, true},
                                         UnansweredCase{"AsTheFirstPlayerNeverAnswered", false, false}),
                         [](const testing::TestParamInfo<UnansweredCase>& info) { return std::string(info.param.name); });

// The host goes away once the session has found a query unanswered, or
// before any query.
class HostGoneTest : public JoinedSessionTest, public testing::WithParamInterface<bool> {};

TEST_P(HostGoneTest, AQueryWaitsItsWholeTimeAndTakesNoLateAnswer) {
  Join();
  RawSocket& host = host_.Connection();
  // In the true case a query gives up first, and its answer of 102 is sent after it gave up, just
  // before the host closes.
  if (GetParam()) {
    auto query = std::async(std::launch::async, [] { return NETPLAYERIDAT_S(0); });
    ASSERT_TRUE(host.ReadFrameOfType(102));
    ASSERT_STREQ(query.get().CStr(), "0");
    host.SendPacket(Frame(102, kFakeHostRequestPlayer, 0, Int32Bytes(102)));
  }
  host.Close();
  // The next query is made only once the worker has marked the connection gone.
  ASSERT_TRUE(WaitUnderLock([](NetSession& session) { return session.sessionSocket == NL_INVALID; }));
  const Clock::time_point start = Clock::now();
  EXPECT_STREQ(NETPLAYERIDAT_S(0).CStr(), "0");
  // Even with no connection, the query waits its full kHostAnswerWait and does not take the late
  // 102.
  EXPECT_GE(Clock::now() - start, kHostAnswerWait);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostGoneTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "AfterAQueryGaveUp" : "BeforeAnyQuery");
});

TEST_F(JoinedSessionTest, A65thPlayerIsRefusedWithoutARegistrationUntilOneIsRemoved) {
  Join();
  // Ids 102 to 165 fill all 64 places, so the next add is refused.
  for (int32_t id = 102; id < 102 + 64; ++id) AddPlayer("p", id);
  EXPECT_STREQ(NETADDPLAYER_S("one too many").CStr(), "-1");
  EXPECT_EQ(NETREMOVEPLAYER("102"), 1.0);
  // The removal is the next frame the host gets: the refused player sent nothing.
  EXPECT_EQ(host_.Connection().ReadPacket(), Frame(4, 0, 102));
  // The place freed by the removal is taken again, and the host gives the new player the id 166.
  AddPlayer("in its place", 166);
}

TEST_F(JoinedSessionTest, APacketLongerThanAnyFrameEndsTheSession) {
  Join();
  // A 2000-byte packet is longer than any frame. The text frame sent after it must not keep the
  // session alive.
  ASSERT_TRUE(host_.Connection().SendPacket(std::string(2000, 'x')));
  ASSERT_TRUE(host_.Connection().SendPacket(Frame(3, -1, 0, "after")));
  EXPECT_TRUE(host_.Connection().WaitClosed());
  // Once the session has ended, sends report 0.0.
  EXPECT_EQ(NETSENDTEXT("101", "0", "to nobody"), 0.0);
}

TEST_F(JoinedSessionTest, ATextOfMoreThan1024BytesIsNotSent) {
  Join();
  // 1024 bytes is the largest text that is sent; one more byte and nothing goes out.
  EXPECT_EQ(NETSENDTEXT("5", "6", std::string(1025, 'x').c_str()), 0.0);
  EXPECT_EQ(NETSENDTEXT("5", "6", std::string(1024, 'y').c_str()), 1.0);
  // The frame holds the recipient 6 before the sender 5, the reverse of the order NETSENDTEXT
  // takes them in.
  EXPECT_EQ(host_.Connection().ReadPacket(), Frame(3, 6, 5, std::string(1024, 'y')));
}

TEST_F(JoinedSessionTest, ARequestTakesOnlyAnAnswerOfItsOwnType) {
  Join();
  auto name = std::async(std::launch::async, [] { return NETNAMEOFPLAYER_S("7"); });
  ASSERT_TRUE(host_.Connection().ReadPacket());
  // A type 101 answer reaches the request player first and must be passed over by the name query,
  // which waits for type 103.
  host_.Connection().SendPacket(Frame(101, kFakeHostRequestPlayer, 0, Int32Bytes(99)));
  host_.Connection().SendPacket(Frame(103, kFakeHostRequestPlayer, 0, "Ann"));
  EXPECT_STREQ(name.get().CStr(), "Ann");
}

struct UnreadCase {
  const char* name;
  int texts;
  size_t size;
};

// Test names show the case by its name.
void PrintTo(const UnreadCase& testCase, std::ostream* out) { *out << testCase.name; }

// What a busy game sends a player that does not read for a while.
class UnreadInboxTest : public JoinedSessionTest, public testing::WithParamInterface<UnreadCase> {};

TEST_P(UnreadInboxTest, KeepsEveryTextInOrder) {
  Join();
  AddPlayer("Busy", 102);
  std::string texts;
  for (int i = 0; i < GetParam().texts; ++i) texts += Packet(Frame(3, 102, 0, NumberedText(i, GetParam().size)));
  ASSERT_TRUE(host_.Connection().SendBytes(texts));
  const size_t all = static_cast<size_t>(GetParam().texts);
  // Reading starts only after the whole burst sits in the inbox, so order is checked on a full
  // queue and not while it drains.
  ASSERT_TRUE(WaitUnderLock([all](NetSession& session) { return session.players.back().inbox.size() == all; }));
  for (int i = 0; i < GetParam().texts; ++i) {
    ASSERT_EQ(std::string(NETNEXTMSG_S("102").CStr()), NumberedText(i, GetParam().size));
  }
  // Once every text has been read, the next read returns an empty string.
  EXPECT_STREQ(NETNEXTMSG_S("102").CStr(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadInboxTest,
                         testing::Values(UnreadCase{"AThousandOf1KB", 1000, 1024},
                                         UnreadCase{"TwentyThousandShortOnes", 20000, 0}),
                         [](const testing::TestParamInfo<UnreadCase>& info) { return std::string(info.param.name); });

TEST_F(JoinedSessionTest, AFloodingHostFillsTheInboxesAndTheReplyQueueOnlyToTheirBounds) {
  Join();
  AddPlayer("Ann", 102);
  AddPlayer("Bob", 103);
  // More than the inboxes hold together, for two players.
  const std::string text(1024, 'f');
  std::string flood;
  // The texts alternate between 102 and 103 (i % 2), one hundred texts past what the inboxes hold
  // together.
  for (size_t i = 0; i < kInboxBytesBound / text.size() + 100; ++i) flood += Packet(Frame(3, 102 + i % 2, 0, text));
  // These frames come after every text in the byte stream, so by the time the reply queue is full
  // the texts before them have been taken.
  for (int i = 0; i < 100; ++i) flood += Packet(Frame(150, kFakeHostRequestPlayer, 0));
  ASSERT_TRUE(host_.Connection().SendBytes(flood));
  // The queues stop growing at their bounds; the frames beyond are dropped.
  ASSERT_TRUE(WaitUnderLock([](NetSession& session) { return session.replies.size() == kReplyCap; }));
  SessionLock hold(Session());
  const size_t held = InboxBytes(Session().players);
  EXPECT_LE(held, kInboxBytesBound);
  // The held bytes fall short of the bound by less than two texts; the frames beyond it were
  // dropped, not stored.
  EXPECT_GT(held, kInboxBytesBound - 2 * text.size());
  // Bob is players.back(), and his inbox still got texts, so Ann's texts did not take all the
  // room.
  EXPECT_FALSE(Session().players.back().inbox.empty());
  EXPECT_EQ(Session().replies.size(), kReplyCap);
}

TEST_F(JoinedSessionTest, AHostThatNeverStopsSendingDoesNotHoldTheWorker) {
  Join();
  AddPlayer("Ann", 102);
  std::atomic<bool> flooding{true};
  std::thread flood([&] {
    std::string burst;
    for (int i = 0; i < 200; ++i) burst += Packet(Frame(3, 102, 0, "flood"));
    // The deadline ends the sender even if its sends never fail.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (flooding && Clock::now() < deadline && host_.Connection().SendBytes(burst)) {
    }
  });
  // The worker takes a bounded number of frames per cycle, so it delivers
  // and ends while the flood goes on.
  EXPECT_EQ(NextMessage("102"), "flood");
  // The session is ended while the flood is still running; the flag is lowered only afterwards.
  EndNetSession(gRuntime.network);
  flooding = false;
  flood.join();
}

TEST_F(SessionTest, AHostThatStopsReadingMakesSendsFailAndTheExitOf64PlayersStillEndsAtOnce) {
  // The host is built with 4096, so it can be filled with a small amount of data.
  FakeHost host(4096);
  const std::string port = host.PortText();
  auto join = std::async(std::launch::async, [&] { return NETJOIN("", "127.0.0.1", port.c_str()); });
  ASSERT_TRUE(host.ServeJoin());
  ASSERT_EQ(join.get(), 1.0);
  for (int32_t id = 102; id < 102 + 64; ++id) {
    auto add = std::async(std::launch::async, [] { return NETADDPLAYER_S("p"); });
    ASSERT_TRUE(host.Connection().ReadPacket());
    host.Connection().SendPacket(Frame(2, id, 0));
    ASSERT_EQ(std::string(add.get().CStr()), std::to_string(id));
  }
  // The host reads nothing more.
  const std::string text(1024, 's');
  double sent = 1.0;
  // At most 100000 sends are tried, stopping at the first one that fails once the host no longer
  // reads.
  for (int attempt = 0; attempt < 100000 && sent == 1.0; ++attempt) sent = NETSENDTEXT("102", "103", text.c_str());
  EXPECT_EQ(sent, 0.0);
  // None of the exit path's 65 RemovePlayer frames can go out; they share
  // one short wait.
  auto exit = std::async(std::launch::async, [] { EndNetSession(gRuntime.network); });
  // The exit path must finish within a second even though none of its frames can be sent.
  EXPECT_EQ(exit.wait_for(std::chrono::seconds(1)), std::future_status::ready);
}

TEST_F(SessionTest, ARegistrationThatCouldNotGoOutIsSentAgain) {
  Session().Reset();
  // The session socket is not connected yet, so every frame the worker tries to send fails.
  ASSERT_TRUE(Session().StartWorker());  // no connection yet: every send fails
  {
    NetPlayer late;
    late.record.SetName("Late");
    SessionLock hold(Session());
    // The player is added under the lock because the worker is already running. Its record.id is
    // expected to be kIdNew below.
    Session().players.push_back(late);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  {
    SessionLock hold(Session());
    // Because the registration could not be sent, the player is still kIdNew and will be tried
    // again.
    EXPECT_EQ(Session().players.back().record.id, kIdNew);
  }
  Session().StopWorker();
  FakeHost host;
  // With the worker stopped, a HawkNL reliable-packet socket is opened and connected to the fake
  // host by hand.
  Session().sessionSocket = nlOpen(0, NL_RELIABLE_PACKETS);
  NLaddress address;
  nlGetAddrFromName("127.0.0.1", &address);
  nlSetAddrPort(&address, static_cast<NLushort>(host.Port()));
  ASSERT_EQ(nlConnect(Session().sessionSocket, &address), NL_TRUE);
  ASSERT_TRUE(Session().StartWorker());
  RawSocket connection = host.Accept();
  const std::optional<std::string> registration = connection.ReadPacket();
  ASSERT_TRUE(registration);
  EXPECT_EQ(FramePayload(*registration), PlayerRecord("Late"));
  // Once the registration has been sent, the player moves to kIdWaiting and waits for its id.
  EXPECT_TRUE(WaitUnderLock([](NetSession& session) { return session.players.back().record.id == kIdWaiting; }));
}

TEST_F(HostedSessionTest, AHostWithoutClientsServesItsOwnPlayers) {
  // In a hosted game the first player gets 101 and the next one 102.
  ASSERT_STREQ(NETADDPLAYER_S("A").CStr(), "101");
  ASSERT_STREQ(NETADDPLAYER_S("B").CStr(), "102");
  EXPECT_EQ(NETREQUESTNUM(), 2.0);  // the request player (103) is not counted
  EXPECT_EQ(NETSENDTEXT("101", "102", "to b"), 1.0);
  EXPECT_EQ(NextMessage("102"), "to b");
  EXPECT_STREQ(NETLASTSENDER_S().CStr(), "101");
  // The recipient -1 means every player. The lines below show the text reaches neither its sender
  // nor the request player.
  EXPECT_EQ(NETSENDTEXT("102", "-1", "to all"), 1.0);
  EXPECT_EQ(NextMessage("101"), "to all");
  EXPECT_STREQ(NETLASTSENDER_S().CStr(), "102");
  EXPECT_STREQ(NETNEXTMSG_S("102").CStr(), "");  // not to its sender
  EXPECT_STREQ(NETNEXTMSG_S("103").CStr(), "");  // nor to the request player
  EXPECT_EQ(NETSENDTEXT("0", "102", "from nobody registered"), 1.0);  // the sender goes unchecked
  EXPECT_EQ(NextMessage("102"), "from nobody registered");
  EXPECT_STREQ(NETLASTSENDER_S().CStr(), "0");
  // Places count from 0 over the two counted players, so place 1 holds 102 and place 2 is empty,
  // shown as "0".
  EXPECT_STREQ(NETPLAYERIDAT_S(1).CStr(), "102");
  EXPECT_STREQ(NETPLAYERIDAT_S(2).CStr(), "0");
  EXPECT_STREQ(NETNAMEOFPLAYER_S("101").CStr(), "A");
  EXPECT_STREQ(NETNAMEOFPLAYER_S("999").CStr(), "NO_DATA");  // the host does not answer
}

TEST_F(HostedSessionTest, AListeningSocketShutDownUnderTheProgramEndsTheGame) {
  // The slot gives access to the file descriptor behind the HawkNL listening socket.
  const SlotPointer listening = FindSlot(Session().listenSocket);
  ASSERT_NE(listening, nullptr);
  // Shutting the descriptor down directly makes the worker stop and clears both handles.
  ASSERT_EQ(shutdown(listening->fd, SHUT_RDWR), 0);
  EXPECT_TRUE(WaitUnderLock([](NetSession& session) { return session.workerRunning == 0; }));
  EXPECT_EQ(Session().listenSocket, NL_INVALID);
  EXPECT_EQ(Session().sessionSocket, NL_INVALID);
}

TEST_F(HostedSessionTest, ANameIsCutTo127Characters) {
  const BasicString id = NETADDPLAYER_S(std::string(300, 'n').c_str());
  // The 300 characters come back cut to 127.
  EXPECT_EQ(std::string(NETNAMEOFPLAYER_S(id).CStr()), std::string(127, 'n'));
}

TEST_F(HostedSessionTest, SixtyFourPlayersOfItsOwnAreCountedAndAPlaceFreedByARemovalIsTakenAgain) {
  // The ids 101 to 164 fill all 64 places.
  for (int32_t id = 101; id < 101 + 64; ++id) ASSERT_EQ(std::string(NETADDPLAYER_S("p").CStr()), std::to_string(id));
  EXPECT_EQ(NETREQUESTNUM(), 64.0);  // its request player registers all the same, as 165
  EXPECT_STREQ(NETPLAYERIDAT_S(63).CStr(), "164");
  EXPECT_STREQ(NETADDPLAYER_S("one too many").CStr(), "-1");
  EXPECT_EQ(NETREMOVEPLAYER("101"), 1.0);
  // Ids are not reused: the freed place gets 166, the next id after the request player's 165.
  EXPECT_STREQ(NETADDPLAYER_S("in its place").CStr(), "166");
  EXPECT_EQ(NETREQUESTNUM(), 64.0);
}

TEST_F(HostedSessionTest, PlayerIdsStopBeforeTheyOverflow) {
  {
    SessionLock hold(Session());
    // nextPlayerId is set under the lock, so the worker does not see a half-done change.
    Session().nextPlayerId = std::numeric_limits<int32_t>::max() - 1;
  }
  EXPECT_STREQ(NETADDPLAYER_S("last").CStr(), "2147483646");
  // The add that would take 2147483647 is refused with -1 instead.
  EXPECT_STREQ(NETADDPLAYER_S("beyond").CStr(), "-1");
}

}  // namespace
