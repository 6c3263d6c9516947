// A game hosted by the test's own network object on a free loopback port.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "net/net_commands.h"
#include "tests/net/loopback.h"
#include "tests/net/session_fixture.h"

class HostedSessionTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    port_ = FreeLoopbackPort();
    ASSERT_EQ(NETHOST("", std::to_string(port_).c_str()), 1.0);
  }
  int port_ = 0;
};
