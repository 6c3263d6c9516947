// On a PC the button word comes from the pad script that GP2X_PAD_SCRIPT
// names. Without one, the device file is opened as the handheld does, under
// GP2X_ROOT when that is set; on an ordinary PC it is missing, and the
// window's keyboard plays the pad when the window is shown. With none of
// the three nothing could ever press a button, so the program ends.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "platform/environment_setting.h"
#include "platform/gpio.h"
#include "platform/handheld_paths.h"
#include "platform/handheld_screen.h"
#include "platform/keyboard_pad.h"
#include "platform/pad_script.h"
#include "platform/ticks.h"
#include "platform/window.h"

namespace {

class ButtonSource {
 public:
  virtual ~ButtonSource() = default;
  virtual long Read(void* buffer, size_t size) = 0;
  // Called after every tick counted while the source is open.
  virtual void TickCounted() {}
};

long DeliverWord(uint32_t word, void* buffer, size_t size) {
  uint8_t bytes[4];
  StoreLittleEndian(word, bytes, 4);
  const size_t count = size < sizeof bytes ? size : sizeof bytes;
  std::memcpy(buffer, bytes, count);
  return static_cast<long>(count);
}

class DeviceFileButtons : public ButtonSource {
 public:
  explicit DeviceFileButtons(int descriptor) : descriptor_(descriptor) {}
  ~DeviceFileButtons() override { close(descriptor_); }
  long Read(void* buffer, size_t size) override { return static_cast<long>(read(descriptor_, buffer, size)); }

 private:
  int descriptor_;
};

// Plays the script from the tick at which the device was opened, and saves
// the shown page at each of its screenshot lines.
class ScriptedButtons : public ButtonSource {
 public:
  explicit ScriptedButtons(PadScript script) : script_(std::move(script)), startTick_(PlatformCurrentTick()) {
    for (const PadScript::Shot& shot : script_.Shots()) shotPaths_.push_back(PathFromStartDirectory(shot.file));
    TickCounted();
  }
  long Read(void* buffer, size_t size) override {
    return DeliverWord(script_.ButtonsAt(PlatformCurrentTick() - startTick_), buffer, size);
  }
  void TickCounted() override {
    const std::vector<PadScript::Shot>& shots = script_.Shots();
    const uint64_t elapsed = PlatformCurrentTick() - startTick_;
    for (; nextShot_ < shots.size() && shots[nextShot_].tick <= elapsed; ++nextShot_) {
      const char* path = shotPaths_[nextShot_].c_str();
      if (!SaveShownPage(path)) std::fprintf(stderr, "GP2X_PAD_SCRIPT: the screenshot %s cannot be saved\n", path);
    }
  }

 private:
  PadScript script_;
  uint64_t startTick_;
  std::vector<std::string> shotPaths_;
  size_t nextShot_ = 0;
};

class KeyboardButtons : public ButtonSource {
 public:
  long Read(void* buffer, size_t size) override {
    WindowPumpEvents();
    return DeliverWord(KeyboardButtonWord(WindowKeyHeld), buffer, size);
  }
};

// Never destroyed: the exit path closes the pad from an exit handler, which
// may run after the static objects made later than its registration are
// gone.
std::map<int, std::unique_ptr<ButtonSource>>& OpenSources() {
  static auto* sources = new std::map<int, std::unique_ptr<ButtonSource>>;
  return *sources;
}

void TellSourcesOfTick() {
  for (auto& entry : OpenSources()) entry.second->TickCounted();
}

// A script that cannot be read or parsed is reported and played as an
// empty one, which holds both volume buttons at once: the run ends instead
// of waiting for buttons that never come.
std::unique_ptr<ButtonSource> OpenScript(const std::string& path) {
  PadScript script;
  std::string error;
  if (!LoadPadScript(path.c_str(), script, error)) {
    std::fprintf(stderr, "GP2X_PAD_SCRIPT %s: %s\n", path.c_str(), error.c_str());
    script = PadScript();
  }
  return std::make_unique<ScriptedButtons>(std::move(script));
}

std::unique_ptr<ButtonSource> OpenSource() {
  const std::string scriptPath = PathSetting("GP2X_PAD_SCRIPT");
  if (!scriptPath.empty()) return OpenScript(scriptPath);
  const int descriptor = open(HandheldPath("/dev/GPIO").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (descriptor >= 0) return std::make_unique<DeviceFileButtons>(descriptor);
  if (OpenWindowIfWanted()) return std::make_unique<KeyboardButtons>();
  return nullptr;
}

// Its devices shut down through the exit handlers, as at any exit.
[[noreturn]] void EndWithoutButtons() {
  std::fputs("The pad cannot be played: there is no button device, no GP2X_PAD_SCRIPT and no window. "
             "Name a pad script in GP2X_PAD_SCRIPT, or play in the window (GP2X_DISPLAY=window, or unset "
             "with a display).\n",
             stderr);
  std::exit(EXIT_FAILURE);
}

}  // namespace

int PlatformGpioOpen() {
  std::unique_ptr<ButtonSource> source = OpenSource();
  if (source == nullptr) EndWithoutButtons();
  auto& sources = OpenSources();
  PlatformSetTickListener(TellSourcesOfTick);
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
