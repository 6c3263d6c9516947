// The notice the main thread's waits sleep on: a change wakes the sleeper,
// also one announced before it began to sleep.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/change_notice.h"
#include "tests/net/loopback.h"

namespace {

using Clock = ChangeNotice::Clock;

TEST(ChangeNoticeTest, AChangeAnnouncedBetweenTheLookAndTheSleepEndsTheSleep) {
  ChangeNotice notice;
  const uint64_t seen = notice.Count();
  notice.Announce();
  EXPECT_TRUE(notice.WaitPast(seen, Clock::now() + kNetDeadline));
}

TEST(ChangeNoticeTest, AChangeFromAnotherThreadWakesTheSleeper) {
  ChangeNotice notice;
  const uint64_t seen = notice.Count();
  std::thread announcer([&] { notice.Announce(); });
  EXPECT_TRUE(notice.WaitPast(seen, Clock::now() + kNetDeadline));
  announcer.join();
}

TEST(ChangeNoticeTest, WithoutAChangeTheSleepEndsAtTheDeadline) {
  ChangeNotice notice;
  notice.Announce();
  EXPECT_FALSE(notice.WaitPast(notice.Count(), Clock::now() + std::chrono::milliseconds(20)));
}

}  // namespace
