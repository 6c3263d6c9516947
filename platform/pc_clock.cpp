#include <sys/time.h>

#include "platform/clock.h"

WallTime PlatformTimeOfDay() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return WallTime{static_cast<int64_t>(now.tv_sec), static_cast<int64_t>(now.tv_usec)};
}
