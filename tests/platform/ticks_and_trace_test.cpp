/*
 * Checks tick counting and the trace file. PlatformFramePresented and PlatformInputWaitRound each
 * move the tick count on by one. When GP2X_TRACE names a file, presented frames and
 * PlatformTraceSoundStarted each append one line that begins with the current tick. The fixture
 * points the setting at a fresh temporary file for each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "platform/ticks.h"
#include "platform/trace.h"
#include "tests/support/file_contents.h"
#include "tests/support/subprocess.h"

namespace {

class TraceTest : public testing::Test {
 protected:
  void SetUp() override { setenv("GP2X_TRACE", tracePath_.c_str(), 1); }
  void TearDown() override { unsetenv("GP2X_TRACE"); }

  TemporaryDirectory directory_;
  // Members are initialised in declaration order, so this member must stay below directory_, whose
  // path it reads.
  std::string tracePath_ = directory_.Path() + "/trace.txt";
};

TEST_F(TraceTest, FramesAndInputRoundsCountTicksAndFramesAndSoundsAreTraced) {
  const uint64_t tick = PlatformCurrentTick();
  PlatformFramePresented(1000.0 / 30.0);
  PlatformInputWaitRound();
  PlatformInputWaitRound();
  PlatformTraceSoundStarted(3, 64, "media/sounds/bell.wav");
  PlatformFramePresented(1000.0 / 30.0);
  EXPECT_EQ(PlatformCurrentTick(), tick + 4);
  std::ostringstream expected;
  // Starting from tick t, the first frame is written at t+1. The two input rounds reach t+3 but
  // write nothing. The sound line follows at t+3 and the second frame at t+4.
  expected << tick + 1 << " frame\n"
           << tick + 3 << " sound 3 64 media/sounds/bell.wav\n"
           << tick + 4 << " frame\n";
  EXPECT_EQ(ReadFile(tracePath_), expected.str());
}

TEST_F(TraceTest, AppendsToWhatIsThereAndWritesNothingWithoutTheSetting) {
  directory_.WriteFile("trace.txt", "earlier\n");
  PlatformTraceSoundStarted(0, 128, "a.wav");
  // The setting is read again at each call, so once it is unset, neither the sound nor the frame
  // below is written.
  unsetenv("GP2X_TRACE");
  PlatformTraceSoundStarted(1, 128, "b.wav");
  PlatformFramePresented(2.0);
  const std::string text = ReadFile(tracePath_);
  EXPECT_EQ(text.rfind("earlier\n", 0), 0u);
  EXPECT_NE(text.find(" sound 0 128 a.wav\n"), std::string::npos);
  EXPECT_EQ(text.find("b.wav"), std::string::npos);
  EXPECT_EQ(text.find("frame"), std::string::npos);
}

}  // namespace
