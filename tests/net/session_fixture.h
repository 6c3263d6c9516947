// A test owns the runtime's network object, as start-up would make it, and
// ends it the way the exit path does.
#pragma once

#include <gtest/gtest.h>

#include "net/net_session.h"
#include "runtime/runtime_state.h"

class SessionTest : public testing::Test {
 protected:
  void SetUp() override {
    gRuntime.network = new NetSession;
    gRuntime.lastSenderId = 0;
  }
  void TearDown() override { EndNetSession(gRuntime.network); }
  static NetSession& Session() { return *gRuntime.network; }
};
