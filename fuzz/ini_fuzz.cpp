// INI files: whatever loads must save, and once a saved file has been
// loaded and saved again (which drops the pairs whose value was only
// control bytes, written as "key="), further rounds give the same bytes.
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/ini_store.h"

namespace {

// Loads from, saves to to, and returns what was written.
std::vector<uint8_t> LoadAndSave(const char* from, const char* to) {
  IniStore store;
  store.Load(BasicString(from));
  store.fileName = BasicString(to);
  store.dirty = true;
  store.Save();
  return ReadFuzzFile(FuzzScratchDirectory() + to);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InScratchDirectory inScratch;
  WriteFuzzFile("input.ini", data, size);
  LoadAndSave("input.ini", "first.ini");
  const std::vector<uint8_t> second = LoadAndSave("first.ini", "second.ini");
  FuzzRequire(LoadAndSave("second.ini", "third.ini") == second, "a saved INI file does not save to the same bytes");
  ClearFuzzScratch();
  return 0;
}
