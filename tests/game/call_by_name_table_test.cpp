// The game's SUB is reachable by its name, and only by that exact name.
#include <gtest/gtest.h>

#include "game/game_globals.h"
#include "runtime/call_by_name.h"

namespace {

TEST(CallByNameTableTest, MenucardIsCalledByItsExactName) {
  ASSERT_EQ(CallByNameTableSize, 1);
  EXPECT_STREQ(CallByNameTable[0].name, "menucard");
  // Without a pad no menu key is held: the menu returns at once and
  // changes nothing.
  EXPECT_EQ(CALLBYNAME(BasicString("menucard")), 1.0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(CALLBYNAME(BasicString("MENUCARD")), 0.0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "CALLBYNAME \"MENUCARD\" *** failed ***\n");
  EXPECT_EQ(newWordFlag, 0.0);
  EXPECT_EQ(quitFlag, 0.0);
}

}  // namespace
