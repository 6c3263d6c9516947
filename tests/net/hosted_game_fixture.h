// A game hosted by the test's own network object, with one well-behaved
// raw client joined, and what the tests ask of them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "net/net_commands.h"
#include "tests/net/loopback.h"
#include "tests/net/session_fixture.h"

class HostedGameTest : public SessionTest {
 protected:
  using Clock = std::chrono::steady_clock;

  void SetUp() override {
    SessionTest::SetUp();
    port_ = FreeLoopbackPort();
    ASSERT_EQ(NETHOST("", std::to_string(port_).c_str()), 1.0);
    std::optional<RawPlayer> good = JoinAsRawPlayer(port_, "Good");
    ASSERT_TRUE(good);
    good_ = std::move(*good);
    ASSERT_EQ(good_.id, 101);
  }

  // The number of counted players, as the well-behaved client is told
  // within the wait; the answer must be the next thing it receives. -1
  // without an answer.
  int32_t CountSeenByGoodClient(std::chrono::milliseconds wait = kNetDeadline) {
    good_.socket.SendPacket(Frame(101, 0, good_.id));
    const std::optional<std::string> answer = good_.socket.ReadPacket(wait);
    if (!answer || FrameType(*answer) != 101) return -1;
    return FrameSource(*answer) == 0 ? FramePayloadInt(*answer) : -1;
  }

  // Waits until the good client sees the count.
  bool GoodClientSeesCount(int32_t count) {
    const Clock::time_point deadline = Clock::now() + kNetDeadline;
    while (Clock::now() < deadline) {
      if (CountSeenByGoodClient() == count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // The good client broadcasts 1 KB, then asks for the count; -1 when the
  // answer did not come within a command's wait for it.
  int32_t BroadcastAndCount() {
    good_.socket.SendPacket(Frame(3, -1, good_.id, std::string(1024, 'b')));
    return CountSeenByGoodClient(kHostAnswerWait);
  }

  // A client with a small receive buffer that registers players and then
  // reads nothing the host sends it.
  RawSocket ConnectClientThatNeverReads(int players) {
    RawSocket client;
    EXPECT_TRUE(client.Connect(port_, 4096));
    std::string registrations;
    for (int i = 0; i < players; ++i) registrations += Packet(Frame(1, 0, 0, PlayerRecord("mute" + std::to_string(i))));
    EXPECT_TRUE(client.SendBytes(registrations));
    return client;
  }

  // Runs the exit path; whether it ended within the span.
  static bool ExitEndsWithin(std::chrono::milliseconds span) {
    auto exit = std::async(std::launch::async, [] { EndNetSession(gRuntime.network); });
    return exit.wait_for(span) == std::future_status::ready;
  }

  // Waits until the client's frames sent so far were all served: one frame
  // per connection and cycle, in order, so a Hello answer comes after them.
  static bool Served(RawPlayer& player) { return AskAsRawPlayer(player, 104).has_value(); }

  int port_ = 0;
  RawPlayer good_;
};
