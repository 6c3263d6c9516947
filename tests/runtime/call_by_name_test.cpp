// The table a generated program emits, with SUBs that record their calls.
#include "runtime/call_by_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names of the SUBs called, in order. It is cleared before each case.
std::vector<std::string> gCalls;

void menucard() { gCalls.push_back("menucard"); }
void ShowScores() { gCalls.push_back("ShowScores"); }

}  // namespace

// Defined outside the anonymous namespace so these names have external linkage.
const CallByNameEntry CallByNameTable[] = {{menucard, "menucard"}, {ShowScores, "ShowScores"}};
// Must equal the number of entries in CallByNameTable.
const int32_t CallByNameTableSize = 2;

namespace {

TEST(CallByNameTest, CallsTheSubOfExactlyThatName) {
  // A name matches only when it is identical, case and trailing spaces included. A match calls the
  // SUB and returns 1. Anything else calls nothing, returns 0 and prints one failure line with the
  // name quoted.
  const struct {
    std::string name;
    double result;
    std::vector<std::string> calls;
    std::string output;
  } cases[] = {
      {"menucard", 1.0, {"menucard"}, ""},
      {"ShowScores", 1.0, {"ShowScores"}, ""},
      {"MENUCARD", 0.0, {}, "CALLBYNAME \"MENUCARD\" *** failed ***\n"},
      {"showscores", 0.0, {}, "CALLBYNAME \"showscores\" *** failed ***\n"},
      {"menu", 0.0, {}, "CALLBYNAME \"menu\" *** failed ***\n"},
      {"menucard ", 0.0, {}, "CALLBYNAME \"menucard \" *** failed ***\n"},
      {"", 0.0, {}, "CALLBYNAME \"\" *** failed ***\n"},
      {"%s%n%d", 0.0, {}, "CALLBYNAME \"%s%n%d\" *** failed ***\n"},  // printed, never a format
  };
  for (const auto& c : cases) {
    gCalls.clear();
    // The failure message goes to standard output, which is captured so each case can compare it
    // exactly.
    testing::internal::CaptureStdout();
    const double result = CALLBYNAME(BasicString(c.name.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(gCalls, c.calls) << c.name;
  }
}

}  // namespace
