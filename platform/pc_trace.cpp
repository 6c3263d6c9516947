#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/environment_setting.h"
#include "platform/ticks.h"
#include "platform/trace.h"

namespace {

// The file is opened for each line, so every line is on disk at once,
// whichever way the process ends, and the setting is read when it is used.
__attribute__((format(printf, 1, 2))) void AppendTraceLine(const char* format, ...) {
  const std::string path = PathSetting("GP2X_TRACE");
  if (path.empty()) return;
  std::FILE* file = std::fopen(path.c_str(), "ae");
  if (file == nullptr) {
    static bool warned = false;
    if (!warned) std::fprintf(stderr, "GP2X_TRACE: cannot append to %s\n", path.c_str());
    warned = true;
    return;
  }
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(file, format, arguments);
  va_end(arguments);
  std::fclose(file);
}

}  // namespace

void PlatformTraceFrame(uint64_t tick) { AppendTraceLine("%" PRIu64 " frame\n", tick); }

void PlatformTraceSoundStarted(int slot, int volume, const char* fileName) {
  AppendTraceLine("%" PRIu64 " sound %d %d %s\n", PlatformCurrentTick(), slot, volume, fileName);
}
