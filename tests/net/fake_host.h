// A host played by the test on a plain loopback socket: the session under
// test joins it, and the test reads and answers its frames by hand.
#pragma once

#include <chrono>
#include <string>

#include "tests/net/loopback.h"

class FakeHost {
 public:
  FakeHost(int receiveBuffer = 0) { listener_.Listen(receiveBuffer); }
  int Port() const { return listener_.Port(); }
  std::string PortText() const { return std::to_string(Port()); }
  // Accepts the joining session and answers its request player's
  // registration (id 101) and its Hello, each after the delay; the two
  // frames it read are kept.
  bool ServeJoin(std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  // The next connection, for a test that serves it by itself.
  RawSocket Accept() { return listener_.Accept(); }
  RawSocket& Connection() { return connection_; }
  const std::string& JoinRegistration() const { return registration_; }
  const std::string& JoinHello() const { return hello_; }

 private:
  RawSocket listener_;
  RawSocket connection_;
  std::string registration_;
  std::string hello_;
};

// The session's own request player, as the fake host assigns it.
constexpr int32_t kFakeHostRequestPlayer = 101;
