#include <sys/time.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/environment_setting.h"
#include "platform/number_convert.h"
#include "platform/ticks.h"
#include "platform/trace.h"
#include "platform/virtual_clock.h"

namespace {

bool ReadVirtualClockSetting() {
  const char* setting = EnvironmentSetting("GP2X_CLOCK");
  if (setting == nullptr) return false;
  if (std::strcmp(setting, "virtual") == 0) return true;
  std::fprintf(stderr, "GP2X_CLOCK=%s is not known; the system clock runs\n", setting);
  return false;
}

// The setting is read once: a clock that changed its kind during a run
// would jump.
bool UsesVirtualClock() {
  static const bool isVirtual = ReadVirtualClockSetting();
  return isVirtual;
}

VirtualClock& TheVirtualClock() {
  static VirtualClock clock;
  return clock;
}

int64_t MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Nanoseconds rounded up to whole microseconds, so that a sleep of a few
// nanoseconds still moves the virtual clock.
int64_t NanosecondsToMicroseconds(int64_t nanoseconds) { return (nanoseconds + 999) / 1000; }

// Longer sleeps move the virtual clock by this much (some 290,000 years),
// which keeps the microsecond count within 64 bits.
constexpr int64_t kLongestSleepSeconds = int64_t{1} << 43;

}  // namespace

WallTime PlatformTimeOfDay() {
  if (UsesVirtualClock()) return TheVirtualClock().Now();
  timeval now{};
  gettimeofday(&now, nullptr);
  return WallTime{static_cast<int64_t>(now.tv_sec), static_cast<int64_t>(now.tv_usec)};
}

void PlatformSleep(int64_t seconds, int64_t nanoseconds) {
  if (UsesVirtualClock()) {
    if (seconds < 0 || nanoseconds < 0 || nanoseconds > 999999999) return;  // nanosleep refuses these
    const int64_t wholeSeconds = seconds < kLongestSleepSeconds ? seconds : kLongestSleepSeconds;
    TheVirtualClock().Advance(wholeSeconds * 1000000 + NanosecondsToMicroseconds(nanoseconds));
    return;
  }
  timespec duration{};
  duration.tv_sec = static_cast<time_t>(seconds);
  duration.tv_nsec = static_cast<long>(nanoseconds);
  nanosleep(&duration, nullptr);
}

void PlatformBusyWaitRound(double remainingMs) {
  if (!UsesVirtualClock()) return;
  const int64_t microseconds = ToInt64(std::ceil(remainingMs * 1000.0));
  TheVirtualClock().Advance(microseconds > 0 ? microseconds : 1);
}

void PlatformFramePresented(double frameIntervalMs) {
  if (UsesVirtualClock()) TheVirtualClock().Advance(MillisecondsToMicroseconds(frameIntervalMs));
  PlatformTraceFrame(PlatformCountTick());
}

uint32_t PlatformTicksMs() {
  if (UsesVirtualClock()) return static_cast<uint32_t>(TheVirtualClock().Elapsed() / 1000);
  static const int64_t start = MonotonicMilliseconds();
  return static_cast<uint32_t>(MonotonicMilliseconds() - start);
}
