#include <sys/time.h>
#include <time.h>

#include "platform/clock.h"

WallTime PlatformTimeOfDay() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return WallTime{static_cast<int64_t>(now.tv_sec), static_cast<int64_t>(now.tv_usec)};
}

void PlatformSleep(int64_t seconds, int64_t nanoseconds) {
  timespec duration{};
  duration.tv_sec = static_cast<time_t>(seconds);
  duration.tv_nsec = static_cast<long>(nanoseconds);
  nanosleep(&duration, nullptr);
}

void PlatformFramePresented(double) {}
