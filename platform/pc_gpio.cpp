// On a PC the button word comes from the pad script that GP2X_PAD_SCRIPT
// names. Without one, the device file is opened as the handheld does, under
// GP2X_ROOT when that is set, and is missing on an ordinary PC.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/gpio.h"
#include "platform/handheld_paths.h"
#include "platform/pad_script.h"
#include "platform/ticks.h"

namespace {

class ButtonSource {
 public:
  virtual ~ButtonSource() = default;
  virtual long Read(void* buffer, size_t size) = 0;
};

class DeviceFileButtons : public ButtonSource {
 public:
  explicit DeviceFileButtons(int descriptor) : descriptor_(descriptor) {}
  ~DeviceFileButtons() override { close(descriptor_); }
  long Read(void* buffer, size_t size) override { return static_cast<long>(read(descriptor_, buffer, size)); }

 private:
  int descriptor_;
};

// Plays the script from the tick at which the device was opened.
class ScriptedButtons : public ButtonSource {
 public:
  explicit ScriptedButtons(PadScript script) : script_(std::move(script)), startTick_(PlatformCurrentTick()) {}
  long Read(void* buffer, size_t size) override {
    const uint32_t word = script_.ButtonsAt(PlatformCurrentTick() - startTick_);
    const unsigned char bytes[4] = {static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
                                    static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 24)};
    const size_t count = size < sizeof bytes ? size : sizeof bytes;
    std::memcpy(buffer, bytes, count);
    return static_cast<long>(count);
  }

 private:
  PadScript script_;
  uint64_t startTick_;
};

std::map<int, std::unique_ptr<ButtonSource>>& OpenSources() {
  static std::map<int, std::unique_ptr<ButtonSource>> sources;
  return sources;
}

// A script that cannot be read or parsed is reported and played as an
// empty one, which holds both volume buttons at once: the run ends instead
// of waiting for buttons that never come.
std::unique_ptr<ButtonSource> OpenScript(const char* path) {
  PadScript script;
  std::string error;
  if (!LoadPadScript(path, script, error)) {
    std::fprintf(stderr, "GP2X_PAD_SCRIPT %s: %s\n", path, error.c_str());
    script = PadScript();
  }
  return std::make_unique<ScriptedButtons>(std::move(script));
}

std::unique_ptr<ButtonSource> OpenSource() {
  const char* scriptPath = std::getenv("GP2X_PAD_SCRIPT");
  if (scriptPath != nullptr && scriptPath[0] != 0) return OpenScript(scriptPath);
  const int descriptor = open(HandheldPath("/dev/GPIO").c_str(), O_RDWR | O_NONBLOCK);
  if (descriptor < 0) return nullptr;
  return std::make_unique<DeviceFileButtons>(descriptor);
}

}  // namespace

int PlatformGpioOpen() {
  std::unique_ptr<ButtonSource> source = OpenSource();
  if (source == nullptr) return -1;
  auto& sources = OpenSources();
  const int descriptor = sources.empty() ? 0 : sources.rbegin()->first + 1;
  sources[descriptor] = std::move(source);
  return descriptor;
}

long PlatformGpioRead(int descriptor, void* buffer, size_t size) {
  auto& sources = OpenSources();
  const auto found = sources.find(descriptor);
  return found == sources.end() ? -1 : found->second->Read(buffer, size);
}

void PlatformGpioClose(int descriptor) { OpenSources().erase(descriptor); }
