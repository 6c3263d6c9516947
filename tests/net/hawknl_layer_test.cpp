// The HawkNL layer on its own, against plain loopback sockets.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "net/hawknl/hawknl.h"
#include "tests/net/loopback.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each test starts with one nlInit and IP selected; TearDown's single nlShutdown balances it, so
// tests that shut down or init on their own leave one user behind for it.
class HawkNLTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(nlInit(), NL_TRUE);
    ASSERT_EQ(nlSelectNetwork(NL_IP), NL_TRUE);
  }
  void TearDown() override { nlShutdown(); }

  // A packet socket connected to the raw listener, and the raw end (its
  // receive buffer as Listen takes it).
  NLsocket ConnectPacketSocket(RawSocket& listener, RawSocket& rawEnd, int receiveBuffer = 0) {
    // The listener must be up before nlConnect so the connect has somewhere to land; the raw end
    // only exists once Accept takes it afterwards.
    EXPECT_TRUE(listener.Listen(receiveBuffer));
    const NLsocket socket = nlOpen(0, NL_RELIABLE_PACKETS);
    NLaddress address;
    nlGetAddrFromName("127.0.0.1", &address);
    nlSetAddrPort(&address, static_cast<NLushort>(listener.Port()));
    // nlConnect can return before the connection is complete, which is why writes in these tests
    // go through WriteWhenConnected.
    EXPECT_EQ(nlConnect(socket, &address), NL_TRUE);
    rawEnd = listener.Accept();
    EXPECT_TRUE(rawEnd.Valid());
    return socket;
  }

  // The packet socket's next read that is not "nothing yet", by the deadline.
  static NLint ReadWhenThere(NLsocket socket, char* buffer, NLint size) {
    const Clock::time_point deadline = Clock::now() + kNetDeadline;
    NLint count = 0;
    // A result of 0 means no whole packet yet; the loop polls every millisecond and stops at the
    // first nonzero result or at the deadline, so 0 comes back only on timeout.
    while ((count = nlRead(socket, buffer, size)) == 0 && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return count;
  }

  // Writes the packet again and again until one stays partly unsent for
  // good: the peer's buffers are full. False at the deadline.
  static bool WriteUntilThePeerTakesNoMore(NLsocket socket, const std::string& packet) {
    // A write that takes nothing for 150 ms after the last one that did is taken as the peer's
    // buffers being full; shorter runs of zeros are only waits.
    constexpr std::chrono::milliseconds kNothingTaken{150};
    const Clock::time_point deadline = Clock::now() + kNetDeadline;
    Clock::time_point lastTaken = Clock::now();
    while (Clock::now() < deadline) {
      // Any nonzero result, -1 included, counts as taken and restarts the 150 ms window.
      if (nlWrite(socket, packet.data(), static_cast<NLint>(packet.size())) != 0) {
        lastTaken = Clock::now();
      } else if (Clock::now() - lastTaken >= kNothingTaken) {
        return true;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    return false;
  }

  static NLint WriteWhenConnected(NLsocket socket, const std::string& bytes) {
    const Clock::time_point deadline = Clock::now() + kNetDeadline;
    NLint count = -1;
    // -1 with NL_CON_PENDING means the connect has not finished yet; any other result or error
    // ends the wait and is returned as it is.
    while ((count = nlWrite(socket, bytes.data(), static_cast<NLint>(bytes.size()))) == -1 &&
           nlGetError() == NL_CON_PENDING && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return count;
  }
};

// Each packet goes out as "NL" and a two-byte big-endian length before the body: 300 is 0x012c, so
// bytes 01 2c; an empty write still sends a 4-byte header.
TEST_F(HawkNLTest, PacketsGoOutAsNLAndABigEndianLength) {
  RawSocket listener, peer;
  const NLsocket socket = ConnectPacketSocket(listener, peer);
  EXPECT_EQ(WriteWhenConnected(socket, "abc"), 3);
  EXPECT_EQ(WriteWhenConnected(socket, ""), 0);
  EXPECT_EQ(WriteWhenConnected(socket, std::string(300, 'x')), 300);
  EXPECT_EQ(peer.ReadBytes(7), std::string("NL\x00\x03" "abc", 7));
  EXPECT_EQ(peer.ReadBytes(4), std::string("NL\x00\x00", 4));
  EXPECT_EQ(peer.ReadBytes(304), std::string("NL\x01\x2c", 4) + std::string(300, 'x'));
}

TEST_F(HawkNLTest, PacketsArriveWholeHoweverTheBytesAreSplit) {
  RawSocket listener, peer;
  const NLsocket socket = ConnectPacketSocket(listener, peer);
  const std::string big(3000, 'b');
  // The stream is 3004 + 7 + 4 bytes: three packets, each with its 4-byte header.
  const std::string stream = Packet(big) + Packet("one") + Packet("");
  char buffer[4096];
  // The first byte of the header alone, then the rest in two pieces.
  ASSERT_TRUE(peer.SendBytes(stream.substr(0, 1)));
  EXPECT_EQ(nlRead(socket, buffer, sizeof buffer), 0);
  // After 1 + 1500 bytes the big packet still lacks 3004 - 1501 = 1503 bytes, so a read still
  // finds nothing whole and returns 0.
  ASSERT_TRUE(peer.SendBytes(stream.substr(1, 1500)));
  EXPECT_EQ(nlRead(socket, buffer, sizeof buffer), 0);
  ASSERT_TRUE(peer.SendBytes(stream.substr(1501)));
  // Once the rest is in, both non-empty packets are whole and come out one read at a time, in the
  // order sent.
  ASSERT_EQ(ReadWhenThere(socket, buffer, sizeof buffer), 3000);
  EXPECT_EQ(std::string(buffer, 3000), big);
  ASSERT_EQ(ReadWhenThere(socket, buffer, sizeof buffer), 3);
  EXPECT_EQ(std::string(buffer, 3), "one");
  EXPECT_EQ(nlRead(socket, buffer, sizeof buffer), 0);  // the empty packet
}

// The bytes the peer sends, whether it then closes, and the error expected from the first failing
// read and from the one after it.
struct ReadErrorCase {
  const char* name;
  std::string sent;
  bool closeAfter;
  NLenum firstError;
  NLenum laterError;
};

// Test names show the case by its name.
void PrintTo(const ReadErrorCase& testCase, std::ostream* out) { *out << testCase.name; }

class PacketReadErrorTest : public HawkNLTest, public testing::WithParamInterface<ReadErrorCase> {};

TEST_P(PacketReadErrorTest, ReportsTheErrorAndThenTheEnd) {
  RawSocket listener, peer;
  const NLsocket socket = ConnectPacketSocket(listener, peer);
  ASSERT_TRUE(peer.SendBytes(GetParam().sent));
  if (GetParam().closeAfter) peer.Close();
  char buffer[64];
  // Every case expects the failed read to be followed by NL_MESSAGE_END on the next one: after a
  // bad header or a close, the socket is not read again.
  EXPECT_EQ(ReadWhenThere(socket, buffer, sizeof buffer), -1);
  EXPECT_EQ(nlGetError(), GetParam().firstError);
  EXPECT_EQ(nlRead(socket, buffer, sizeof buffer), -1);
  EXPECT_EQ(nlGetError(), GetParam().laterError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PacketReadErrorTest,
    testing::Values(ReadErrorCase{"WrongMagic", std::string("XY\x00\x03" "abc", 7), false, NL_PACKET_SYNC, NL_MESSAGE_END},
                    ReadErrorCase{"LengthAboveTheLimit", std::string("NL\x40\x01", 4), false, NL_PACKET_SYNC,
                                  NL_MESSAGE_END},
                    ReadErrorCase{"ClosedInTheHeader", "N", true, NL_MESSAGE_END, NL_MESSAGE_END},
                    ReadErrorCase{"ClosedInTheBody", std::string("NL\x00\x09" "abc", 7), true, NL_MESSAGE_END,
                                  NL_MESSAGE_END},
                    ReadErrorCase{"ClosedBetweenPackets", "", true, NL_MESSAGE_END, NL_MESSAGE_END}),
    [](const testing::TestParamInfo<ReadErrorCase>& info) { return std::string(info.param.name); });

TEST_F(HawkNLTest, APacketTooBigForTheBufferStaysForALargerRead) {
  RawSocket listener, peer;
  const NLsocket socket = ConnectPacketSocket(listener, peer);
  ASSERT_TRUE(peer.SendPacket(std::string(2000, 'p')));
  char small[1044], large[4096];
  // The 2000-byte packet does not fit the 1044-byte buffer: the read fails with NL_BUFFER_SIZE and
  // leaves the packet in place, so the next read into 4096 bytes gets all 2000.
  EXPECT_EQ(ReadWhenThere(socket, small, sizeof small), -1);
  EXPECT_EQ(nlGetError(), NL_BUFFER_SIZE);
  EXPECT_EQ(nlRead(socket, large, sizeof large), 2000);
}

TEST_F(HawkNLTest, WritingToAClosedPeerFailsWithoutKillingTheProcess) {
  RawSocket listener, peer;
  const NLsocket socket = ConnectPacketSocket(listener, peer);
  peer.Close();
  const Clock::time_point deadline = Clock::now() + kNetDeadline;
  NLint result = 0;
  // The first writes after the close can still succeed while the local stack buffers them; the
  // loop keeps writing until one fails.
  while ((result = nlWrite(socket, "x", 1)) != -1 && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(result, -1);
  // Reaching this check at all shows the failed write did not end the process.
  EXPECT_EQ(nlGetError(), NL_SOCK_DISCONNECT);
}

TEST_F(HawkNLTest, APeerThatStopsReadingTakesNothingAndCloseStillReturns) {
  RawSocket listener, peer;
  // A 4096-byte receive buffer on the raw end keeps the peer's buffering small, so the sender
  // fills it quickly.
  const NLsocket socket = ConnectPacketSocket(listener, peer, 4096);
  ASSERT_FALSE(HasFailure());
  const std::string packet(16000, 'f');
  NLint result = WriteWhenConnected(socket, packet);
  // The peer never reads, so sooner or later a 16000-byte packet cannot go out; the write then
  // reports 0 instead of blocking, and nlClose must still return with that data unsent.
  for (int attempt = 0; attempt < 100000 && result != 0; ++attempt) result = nlWrite(socket, packet.data(), 16000);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(nlClose(socket), NL_TRUE);
}

TEST_F(HawkNLTest, TheLastShutdownDoesNotWaitOnPeersThatStoppedReadingOneAfterAnother) {
  // Eight connections, each filled until its peer takes nothing, so a shutdown that waited on any
  // of them would be seen.
  std::vector<RawSocket> listeners(8), peers(8);
  const std::string packet(16000, 'f');
  for (size_t i = 0; i < listeners.size(); ++i) {
    const NLsocket socket = ConnectPacketSocket(listeners[i], peers[i], 4096);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(WriteWhenConnected(socket, packet), 16000);
    ASSERT_TRUE(WriteUntilThePeerTakesNoMore(socket, packet));
  }
  // nlShutdown runs on its own thread so the test can time it against one second.
  auto shutdown = std::async(std::launch::async, nlShutdown);
  EXPECT_EQ(shutdown.wait_for(std::chrono::seconds(1)), std::future_status::ready);
}

TEST_F(HawkNLTest, ShutdownBelowZeroChangesNothing) {
  nlShutdown();  // back to 0: closes everything
  nlShutdown();  // nothing left to shut down
  nlShutdown();
  // A fresh init still works after the extra shutdowns and leaves one user for TearDown.
  ASSERT_EQ(nlInit(), NL_TRUE);
  EXPECT_EQ(nlSelectNetwork(NL_IP), NL_TRUE);
  EXPECT_NE(nlOpen(0, NL_RELIABLE_PACKETS), NL_INVALID);
}

TEST_F(HawkNLTest, TheLastShutdownClosesEverySocket) {
  ASSERT_EQ(nlInit(), NL_TRUE);  // a second user
  const NLsocket socket = nlOpen(0, NL_RELIABLE_PACKETS);
  nlShutdown();
  NLaddress address;
  EXPECT_EQ(nlGetLocalAddr(socket, &address), NL_TRUE);  // still open: one user left
  nlShutdown();
  EXPECT_EQ(nlGetLocalAddr(socket, &address), NL_FALSE);
  EXPECT_EQ(nlGetError(), NL_INVALID_SOCKET);
  // Back to one user for TearDown's shutdown.
  ASSERT_EQ(nlInit(), NL_TRUE);
  ASSERT_EQ(nlSelectNetwork(NL_IP), NL_TRUE);
}

TEST_F(HawkNLTest, AListeningPortCanBeHostedAgainRightAfterItsGameEnded) {
  // Both rounds bind the same port; round two's nlOpen must succeed although round one left that
  // end in TIME_WAIT.
  const int port = FreeLoopbackPort();
  for (int round = 0; round < 2; ++round) {
    const NLsocket listener = nlOpen(static_cast<NLushort>(port), NL_RELIABLE_PACKETS);
    ASSERT_NE(listener, NL_INVALID) << "round " << round;
    ASSERT_EQ(nlListen(listener), NL_TRUE);
    RawSocket client;
    ASSERT_TRUE(client.Connect(port));
    NLsocket accepted = NL_INVALID;
    const Clock::time_point deadline = Clock::now() + kNetDeadline;
    // nlAcceptConnection gives NL_INVALID until the connection is queued, so it is polled up to
    // the deadline.
    while ((accepted = nlAcceptConnection(listener)) == NL_INVALID && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The host side closes first, which leaves its end waiting in TIME_WAIT.
    nlClose(accepted);
    nlClose(listener);
    // Waiting until the client sees the close makes sure round one's connection has ended before
    // round two binds again.
    EXPECT_TRUE(client.WaitClosed());
  }
}

// Both failures return NL_INVALID; only nlGetError tells a socket that is not listening from a
// listening one with an empty queue.
TEST_F(HawkNLTest, AcceptTellsAnEmptyQueueFromASocketThatDoesNotListen) {
  const NLsocket listener = nlOpen(0, NL_RELIABLE_PACKETS);
  EXPECT_EQ(nlAcceptConnection(listener), NL_INVALID);
  EXPECT_EQ(nlGetError(), NL_NOT_LISTEN);
  ASSERT_EQ(nlListen(listener), NL_TRUE);
  EXPECT_EQ(nlAcceptConnection(listener), NL_INVALID);
  EXPECT_EQ(nlGetError(), NL_NO_PENDING);
}

// Numbers are handed out in order, a second close of the same socket still returns NL_TRUE but
// records NL_INVALID_SOCKET, and the freed lowest number is given out again.
TEST_F(HawkNLTest, SocketNumbersAreReusedLowestFirstAndClosingTwiceIsHarmless) {
  const NLsocket first = nlOpen(0, NL_RELIABLE_PACKETS);
  const NLsocket second = nlOpen(0, NL_RELIABLE_PACKETS);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(nlClose(first), NL_TRUE);
  EXPECT_EQ(nlClose(first), NL_TRUE);
  EXPECT_EQ(nlGetError(), NL_INVALID_SOCKET);
  EXPECT_EQ(nlOpen(0, NL_RELIABLE_PACKETS), first);
}

TEST_F(HawkNLTest, APolledSocketIsReadyOnlyWithAWholePacketAndTheArrayIsNeverOverrun) {
  const NLsocket listener = nlOpen(0, NL_RELIABLE_PACKETS);
  ASSERT_EQ(nlListen(listener), NL_TRUE);
  NLaddress address;
  // The listener was opened on port 0, so the port the raw clients need is read back from its
  // local address.
  nlGetLocalAddr(listener, &address);
  RawSocket whole, half;
  ASSERT_TRUE(whole.Connect(address.port));
  ASSERT_TRUE(half.Connect(address.port));
  const NLint group = nlGroupCreate();
  // Accept is polled until both raw connections are in the group.
  for (int accepted = 0; accepted < 2;) {
    const NLsocket socket = nlAcceptConnection(listener);
    if (socket != NL_INVALID) {
      nlGroupAddSocket(group, socket);
      ++accepted;
    }
  }
  ASSERT_TRUE(whole.SendPacket("ready"));
  // The header announces 5 bytes but only 3 follow, so this socket must not count as ready.
  ASSERT_TRUE(half.SendBytes(std::string("NL\x00\x05" "rea", 7)));
  NLsocket ready[3] = {NL_INVALID, NL_INVALID, NL_INVALID};
  // Room for two, but only the socket with a whole packet is reported, within the 2000 ms timeout.
  ASSERT_EQ(nlPollGroup(group, NL_READ_STATUS, ready, 2, 2000), 1);
  char buffer[16];
  EXPECT_EQ(nlRead(ready[0], buffer, sizeof buffer), 5);
  // Both ready now, with room for one: nothing is written past it.
  ASSERT_TRUE(whole.SendPacket("again"));
  ASSERT_TRUE(half.SendBytes("dy"));
  // The next poll has a timeout of 0, so the sleep gives both sends time to arrive first.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // ready[1] is a sentinel: any socket written there would show an overrun of the one-slot array.
  ready[1] = NL_INVALID;
  // Two sockets are ready but there is room for one, so the poll fails with NL_BUFFER_SIZE instead
  // of writing past the array.
  EXPECT_EQ(nlPollGroup(group, NL_READ_STATUS, ready, 1, 0), -1);
  EXPECT_EQ(nlGetError(), NL_BUFFER_SIZE);
  EXPECT_EQ(ready[1], NL_INVALID);
  // The failed poll consumed nothing: with room for two, both are still reported.
  EXPECT_EQ(nlPollGroup(group, NL_READ_STATUS, ready, 2, 0), 2);
}

// Read from a name without a port, the address prints as bare dotted numbers; once a port is set
// it follows after a colon.
TEST(HawkNLAddressTest, AddressesReadAsDottedNumbersWithThePortWhenThereIsOne) {
  NLaddress address;
  ASSERT_EQ(nlGetAddrFromName("127.0.0.1", &address), NL_TRUE);
  char text[NL_MAX_STRING_LENGTH];
  EXPECT_STREQ(nlAddrToString(&address, text), "127.0.0.1");
  nlSetAddrPort(&address, 26000);
  EXPECT_STREQ(nlAddrToString(&address, text), "127.0.0.1:26000");
}

}  // namespace
