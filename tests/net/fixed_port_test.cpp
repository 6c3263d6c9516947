// The commands on the ports they fix: 26000 when the port text is no
// positive number, and NETLOCALADDRESSES$, which opens a socket on 26000.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "net/net_commands.h"
#include "tests/net/loopback.h"
#include "tests/net/session_fixture.h"

namespace {

// One case: the port text handed to NETHOST, and the port a raw player must then reach the host
// on.
struct PortCase {
  const char* name;
  const char* portText;
  int port;
};

// Test names show the case by its name.
void PrintTo(const PortCase& testCase, std::ostream* out) { *out << testCase.name; }

class HostPortTest : public SessionTest, public testing::WithParamInterface<PortCase> {};

TEST_P(HostPortTest, ListensOnThePortTheTextGives) {
  ASSERT_EQ(NETHOST("", GetParam().portText), 1.0);
  // The join goes to the expected port rather than the text, so a case passes only if NETHOST
  // really listens there.
  std::optional<RawPlayer> player = JoinAsRawPlayer(GetParam().port, "p");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->id, 101);
}

// 70000 wraps to 70000 - 65536 = 4464; the empty, non-numeric and negative texts all fall back to
// 26000.
INSTANTIATE_TEST_SUITE_P(Cases, HostPortTest,
                         testing::Values(PortCase{"Empty", "", 26000}, PortCase{"NotANumber", "any", 26000},
                                         PortCase{"Negative", "-3", 26000}, PortCase{"Modulo65536", "70000", 4464}),
                         [](const testing::TestParamInfo<PortCase>& info) { return std::string(info.param.name); });

TEST_F(SessionTest, TheLocalAddressesEndAHostedGame) {
  ASSERT_EQ(NETHOST("", "26000"), 1.0);
  const std::string addresses = NETLOCALADDRESSES_S().CStr();
  EXPECT_FALSE(addresses.empty());
  // For the last piece find gives npos, which min clamps to the size, so start steps past the end
  // and the loop stops.
  for (size_t start = 0; start < addresses.size();) {
    const size_t end = std::min(addresses.find('|', start), addresses.size());
    NLaddress address;
    EXPECT_EQ(nlGetAddrFromName(addresses.substr(start, end - start).c_str(), &address), NL_TRUE) << addresses;
    start = end + 1;
  }
  // Asking for the local addresses has ended the hosted game: both sockets are invalid and nothing
  // accepts on 26000 any more.
  EXPECT_EQ(Session().listenSocket, NL_INVALID);
  EXPECT_EQ(Session().sessionSocket, NL_INVALID);
  RawSocket client;
  EXPECT_FALSE(client.Connect(26000));
}

}  // namespace
