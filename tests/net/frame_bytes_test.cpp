// Every MRVN frame type, byte for byte as it goes on the wire: the frames
// a joined session sends (read by a host played by the test) and the ones
// a host sends back (read by a client played by the test).
#include <gtest/gtest.h>

#include <future>
#include <ostream>
#include <string>

#include "lifecycle/network_queries.h"
#include "net/net_commands.h"
#include "tests/net/fake_host.h"
#include "tests/net/session_fixture.h"

namespace {

template <typename Command>
auto Async(Command command) {
  return std::async(std::launch::async, command);
}

using ClientFramesTest = SessionTest;

TEST_F(ClientFramesTest, AJoinedSessionSendsEachFrameTypeExactly) {
  FakeHost host;
  const std::string port = host.PortText();
  auto join = Async([&] { return NETJOIN("", "127.0.0.1", port.c_str()); });
  ASSERT_TRUE(host.ServeJoin());
  ASSERT_EQ(join.get(), 1.0);
  EXPECT_EQ(host.JoinRegistration(), Frame(1, 0, 0, PlayerRecord("", 1)));
  EXPECT_EQ(host.JoinHello(), Frame(104, 0, kFakeHostRequestPlayer));
  EXPECT_EQ(host.JoinHello().size(), 20u);
  RawSocket& wire = host.Connection();

  auto add = Async([] { return NETADDPLAYER_S("Ann"); });
  EXPECT_EQ(wire.ReadPacket(), Frame(1, 0, 0, PlayerRecord("Ann", 0)));
  wire.SendPacket(Frame(2, 102, 0));
  EXPECT_STREQ(add.get().CStr(), "102");

  EXPECT_EQ(NETSENDTEXT("102", "7", "hello"), 1.0);
  const std::optional<std::string> text = wire.ReadPacket();
  EXPECT_EQ(text, Frame(3, 7, 102, "hello"));
  EXPECT_EQ(text->size(), 25u);

  auto count = Async([] { return NETREQUESTNUM(); });
  EXPECT_EQ(wire.ReadPacket(), Frame(101, 0, kFakeHostRequestPlayer));
  wire.SendPacket(Frame(101, kFakeHostRequestPlayer, 0, Int32Bytes(7)));
  EXPECT_EQ(count.get(), 7.0);

  auto idAt = Async([] { return NETPLAYERIDAT_S(1.9); });
  EXPECT_EQ(wire.ReadPacket(), Frame(102, 0, kFakeHostRequestPlayer, Int32Bytes(1)));
  wire.SendPacket(Frame(102, kFakeHostRequestPlayer, 0, Int32Bytes(102)));
  EXPECT_STREQ(idAt.get().CStr(), "102");

  auto name = Async([] { return NETNAMEOFPLAYER_S("102"); });
  EXPECT_EQ(wire.ReadPacket(), Frame(103, 0, kFakeHostRequestPlayer, Int32Bytes(102)));
  wire.SendPacket(Frame(103, kFakeHostRequestPlayer, 0, "Ann"));
  EXPECT_STREQ(name.get().CStr(), "Ann");

  EXPECT_EQ(NETREMOVEPLAYER("102"), 1.0);
  EXPECT_EQ(wire.ReadPacket(), Frame(4, 0, 102));

  // The exit path: a RemovePlayer for each local player with an id still
  // in the game, in list order, then the connection closes.
  EndNetSession(gRuntime.network);
  EXPECT_EQ(wire.ReadPacket(), Frame(4, 0, kFakeHostRequestPlayer));
  EXPECT_TRUE(wire.WaitClosed());
}

struct AnswerCase {
  const char* name;
  uint8_t type;
  std::string payload;
  std::string answerPayload;
};

// Test names show the case by its name.
void PrintTo(const AnswerCase& testCase, std::ostream* out) { *out << testCase.name; }

class HostFramesTest : public SessionTest, public testing::WithParamInterface<AnswerCase> {};

// The host's answers go to the requester (destination) from the host
// (source 0); a raw client "Bob" registered first and is player 101.
TEST_P(HostFramesTest, TheHostAnswersEachRequestExactly) {
  const int port = FreeLoopbackPort();
  ASSERT_EQ(NETHOST("", std::to_string(port).c_str()), 1.0);
  RawSocket bob;
  ASSERT_TRUE(bob.Connect(port));
  bob.SendPacket(Frame(1, 0, 0, PlayerRecord("Bob")));
  EXPECT_EQ(bob.ReadPacket(), Frame(2, 101, 0));
  bob.SendPacket(Frame(GetParam().type, 0, 101, GetParam().payload));
  EXPECT_EQ(bob.ReadPacket(), Frame(GetParam().type, 101, 0, GetParam().answerPayload));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, HostFramesTest,
    testing::Values(AnswerCase{"PlayerCount", 101, "", Int32Bytes(1)},
                    AnswerCase{"PlayerIdAt", 102, Int32Bytes(0), Int32Bytes(101)},
                    AnswerCase{"PlayerIdAtPastTheEnd", 102, Int32Bytes(1), Int32Bytes(0)},
                    AnswerCase{"PlayerIdAtNegative", 102, Int32Bytes(-4), Int32Bytes(101)},
                    AnswerCase{"PlayerName", 103, Int32Bytes(101), "Bob"},
                    AnswerCase{"Hello", 104, "", Int32Bytes(1)}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(SessionTest, TheHostRelaysTextToOnePlayerAndToAll) {
  const int port = FreeLoopbackPort();
  ASSERT_EQ(NETHOST("", std::to_string(port).c_str()), 1.0);
  std::optional<RawPlayer> bob = JoinAsRawPlayer(port, "Bob");
  ASSERT_TRUE(bob);
  ASSERT_EQ(bob->id, 101);
  EXPECT_STREQ(NETADDPLAYER_S("Host").CStr(), "102");
  EXPECT_EQ(NETSENDTEXT("102", "101", "hi"), 1.0);
  EXPECT_EQ(bob->socket.ReadPacket(), Frame(3, 101, 102, "hi"));
  EXPECT_EQ(NETSENDTEXT("102", "0", "all"), 1.0);
  EXPECT_EQ(bob->socket.ReadPacket(), Frame(3, 101, 102, "all"));
}

}  // namespace
