// "settings.txt": any file gives a volume within 0..20, and the values
// read back from a file the menu wrote survive writing and reading again.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/game_globals.h"
#include "game/settings_file.h"

namespace {

std::vector<double> CurrentSettings() { return {soundVolume, keyUp, keyDown, keyRight, keyLeft, keySelect, keyMenu}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InScratchDirectory inScratch;
  const std::string path = WriteFuzzFile("settings.txt", data, size);
  SetDefaultSettings();
  ReadSettingsFile();
  FuzzRequire(soundVolume >= 0.0 && soundVolume <= kLoudestVolume, "the volume is out of range");
  // A number is written in the dialect's own text, which can round it
  // (9999999999.9 is written "1e+10"), so what is read back from a written
  // file must keep its values from then on.
  WriteSettingsFile();
  ReadSettingsFile();
  const std::vector<double> once = CurrentSettings();
  WriteSettingsFile();
  ReadSettingsFile();
  FuzzRequire(CurrentSettings() == once, "a written settings file does not read back to its values");
  ClearFuzzScratch();
  return 0;
}
