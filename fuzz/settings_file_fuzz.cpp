// "settings.txt": any file gives a volume within 0..20, and the file the
// menu writes from those values reads back to the same file.
#include "fuzz/fuzz_support.h"
#include "game/game_globals.h"
#include "game/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InScratchDirectory inScratch;
  const std::string path = WriteFuzzFile("settings.txt", data, size);
  SetDefaultSettings();
  ReadSettingsFile();
  FuzzRequire(soundVolume >= 0.0 && soundVolume <= kLoudestVolume, "the volume is out of range");
  WriteSettingsFile();
  const std::vector<uint8_t> written = ReadFuzzFile(path);
  ReadSettingsFile();
  WriteSettingsFile();
  FuzzRequire(ReadFuzzFile(path) == written, "a written settings file does not read back to itself");
  ClearFuzzScratch();
  return 0;
}
