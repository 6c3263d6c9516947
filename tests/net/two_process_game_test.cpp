// A game between two engines: this test's process and the net_peer
// program, over loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "lifecycle/network_queries.h"
#include "net/net_commands.h"
#include "tests/net/loopback.h"
#include "tests/net/peer_process.h"
#include "tests/net/session_fixture.h"
#include "tests/net/session_waits.h"

namespace {

// Each test drives a separate peer process through text commands that answer as strings, while
// this process acts through the NET calls directly.
class TwoProcessGameTest : public SessionTest {
 protected:
  // Polls this side's player count until it reads wanted or the deadline passes and returns the
  // last reading, so a test can wait for the peer's joins and leaves to arrive here.
  std::string HostCountBecomes(const std::string& wanted) {
    return AnswerWithin([] { return std::to_string(static_cast<int>(NETREQUESTNUM())); }, wanted);
  }
  PeerProcess peer_;
};

TEST_F(TwoProcessGameTest, AJoinedEngineAddsPlayersTalksAsksAndLeaves) {
  ASSERT_TRUE(peer_.Ready());
  const std::string port = std::to_string(FreeLoopbackPort());
  ASSERT_EQ(NETHOST("", port.c_str()), 1.0);
  ASSERT_EQ(peer_.Command("join 127.0.0.1 " + port), "1");  // its request player is 101
  ASSERT_EQ(peer_.Command("add Pia"), "102");
  // The id continues from the peer's 102, so one sequence of ids covers the players of both
  // engines.
  ASSERT_STREQ(NETADDPLAYER_S("Hal").CStr(), "103");
  EXPECT_EQ(peer_.Command("count"), "2");
  EXPECT_EQ(NETREQUESTNUM(), 2.0);  // this side's request player, 104, is not counted
  EXPECT_STREQ(NETPLAYERIDAT_S(0).CStr(), "102");
  EXPECT_EQ(peer_.Command("idat 1"), "103");
  EXPECT_EQ(peer_.Command("name 103"), "Hal");
  EXPECT_STREQ(NETNAMEOFPLAYER_S("102").CStr(), "Pia");

  EXPECT_EQ(NETSENDTEXT("103", "102", "hi Pia"), 1.0);
  // The text reaches the peer some time later, so the peer's queue is polled until it yields the
  // message.
  EXPECT_EQ(AnswerWithin([&] { return peer_.Command("next 102"); }, "hi Pia"), "hi Pia");
  EXPECT_EQ(peer_.Command("sender"), "103");
  // Addressee 0 reaches everyone but the sender, as the next lines show: 103 gets the text and 102
  // does not.
  EXPECT_EQ(peer_.Command("send 102 0 hello all"), "1");
  EXPECT_EQ(AnswerWithin([] { return std::string(NETNEXTMSG_S("103").CStr()); }, "hello all"), "hello all");
  EXPECT_STREQ(NETLASTSENDER_S().CStr(), "102");
  EXPECT_EQ(peer_.Command("next 102"), "");  // a broadcast skips its sender

  EXPECT_EQ(peer_.Command("remove 102"), "1");
  // The removal has to travel back to this process, so the count is polled until it drops.
  EXPECT_EQ(HostCountBecomes("1"), "1");

  // The exit path sends a RemovePlayer for each of its players with an id.
  ASSERT_EQ(peer_.Command("add Pip"), "105");
  EXPECT_EQ(HostCountBecomes("2"), "2");
  // Exit code 0 and a "shutdown" line in the peer's output show that the peer ran its exit path.
  // The count falling back to 1 shows that Pip's removal reached the host.
  EXPECT_EQ(peer_.Exit(), 0);
  const std::vector<std::string>& output = peer_.Output();
  EXPECT_NE(std::find(output.begin(), output.end(), "shutdown"), output.end());
  EXPECT_EQ(HostCountBecomes("1"), "1");
}

// The join is given an empty address and still reaches the peer hosting on this machine's port.
TEST_F(TwoProcessGameTest, AJoinWithoutAnAddressFindsAHostOnThisMachine) {
  ASSERT_TRUE(peer_.Ready());
  const std::string port = std::to_string(FreeLoopbackPort());
  ASSERT_EQ(peer_.Command("host " + port), "1");
  ASSERT_EQ(NETJOIN("", "", port.c_str()), 1.0);
  ASSERT_STREQ(NETADDPLAYER_S("Joe").CStr(), "102");
  EXPECT_EQ(peer_.Command("count"), "1");
  EXPECT_EQ(peer_.Command("name 102"), "Joe");
}

TEST_F(TwoProcessGameTest, AJoinedEngineAdds64PlayersAndTheHostCountsThemAll) {
  ASSERT_TRUE(peer_.Ready());
  const std::string port = std::to_string(FreeLoopbackPort());
  ASSERT_EQ(peer_.Command("host " + port), "1");
  ASSERT_EQ(NETJOIN("", "127.0.0.1", port.c_str()), 1.0);  // its request player is 101
  // Each added player's id is checked in turn, 102 up to 165; then both sides must count all 64.
  for (int32_t id = 102; id < 102 + 64; ++id) ASSERT_EQ(std::string(NETADDPLAYER_S("p").CStr()), std::to_string(id));
  EXPECT_EQ(NETREQUESTNUM(), 64.0);
  EXPECT_EQ(peer_.Command("count"), "64");
}

// The peer is made unable to open files, so accepting the next connection fails, and the game must
// carry on regardless.
TEST_F(TwoProcessGameTest, AFailedAcceptDoesNotEndTheHostedGame) {
  ASSERT_TRUE(peer_.Ready());
  const int port = FreeLoopbackPort();
  ASSERT_EQ(peer_.Command("host " + std::to_string(port)), "1");
  ASSERT_EQ(peer_.Command("add Pia"), "101");
  // No file can be opened any more: the next accept fails.
  ASSERT_EQ(peer_.Command("fdlimit"), "1");
  RawSocket refused;
  ASSERT_TRUE(refused.Connect(port));
  // Gives the host time to try the accept and fail before its state is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(peer_.Command("count"), "1");
  // A player sends a text to itself, which checks that the host still relays after the failed
  // accept.
  EXPECT_EQ(peer_.Command("send 101 101 still here"), "1");
  EXPECT_EQ(AnswerWithin([&] { return peer_.Command("next 101"); }, "still here"), "still here");
}

}  // namespace
