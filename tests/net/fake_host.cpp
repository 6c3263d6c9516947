/*
 * Serves one join by hand: accepts the session, keeps its registration and Hello frames, and
 * answers each after the delay, returning false as soon as either read fails.
 */
#include "tests/net/fake_host.h"

#include <thread>

bool FakeHost::ServeJoin(std::chrono::milliseconds delay) {
  connection_ = listener_.Accept();
  const std::optional<std::string> registration = connection_.ReadPacket();
  if (!registration) return false;
  registration_ = *registration;
  std::this_thread::sleep_for(delay);
  connection_.SendPacket(Frame(2, kFakeHostRequestPlayer, 0));
  const std::optional<std::string> hello = connection_.ReadPacket();
  if (!hello) return false;
  hello_ = *hello;
  std::this_thread::sleep_for(delay);
  return connection_.SendPacket(Frame(104, kFakeHostRequestPlayer, 0, Int32Bytes(1)));
}
