// A session of the test's own that joined a host played by the test.
#pragma once

#include <gtest/gtest.h>

#include <future>
#include <string>

#include "net/net_commands.h"
#include "tests/net/fake_host.h"
#include "tests/net/session_fixture.h"

class JoinedSessionTest : public SessionTest {
 protected:
  // The host's receive buffer in bytes (0: the system's own).
  explicit JoinedSessionTest(int hostReceiveBuffer = 0) : host_(hostReceiveBuffer) {}
  void Join() {
    const std::string port = host_.PortText();
    auto join = std::async(std::launch::async, [&] { return NETJOIN("", "127.0.0.1", port.c_str()); });
    ASSERT_TRUE(host_.ServeJoin());
    ASSERT_EQ(join.get(), 1.0);
  }
  // Adds a local player, the host giving it the id.
  void AddPlayer(const char* name, int32_t id) {
    auto add = std::async(std::launch::async, [name] { return NETADDPLAYER_S(name); });
    ASSERT_TRUE(host_.Connection().ReadPacket());
    host_.Connection().SendPacket(Frame(2, id, 0));
    ASSERT_EQ(std::string(add.get().CStr()), std::to_string(id));
  }
  FakeHost host_;
};
