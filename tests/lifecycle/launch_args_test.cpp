#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/subprocess.h"

namespace {

const std::string kProbe = LAUNCH_ARGS_PROBE;

TEST(LaunchArgsTest, EveryArgumentFollowedByOneSpaceTheProgramsPathFirst) {
  const struct {
    std::vector<std::string> arguments;
    std::string line;
  } cases[] = {
      {{}, "[" + kProbe + " ]"},
      {{"level2"}, "[" + kProbe + " level2 ]"},
      {{"two words", "", "%s"}, "[" + kProbe + " two words  %s ]"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = RunProcess(kProbe, c.arguments);
    EXPECT_EQ(result.exitStatus, 0);
    // The line of the entry comes first; the runtime's static objects may
    // report their teardown after it.
    ASSERT_FALSE(result.lines.empty());
    EXPECT_EQ(result.lines.front(), c.line);
  }
}

}  // namespace
