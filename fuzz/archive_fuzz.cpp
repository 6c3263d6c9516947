// The archive appended to the executable: the input is the whole file that
// carries it. Every name the seeds pack is asked for; what a request
// unpacks is the only file on the SD card until the next request, and
// nothing stays behind at the end.
#include <unistd.h>

#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/sd_card.h"
#include "runtime/archive_source.h"

namespace {

const char* const kRequestedNames[] = {"title.png", "bell.wav", "words.txt", "empty.bin"};

bool SdCardHoldsOnly(const std::string& unpacked) {
  const std::vector<std::string> names = ListDirectory(SdCardDirectory());
  if (unpacked.empty()) return names.empty();
  return names.size() == 1 && SdCardDirectory() + names[0] == unpacked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ArchiveSource source;
  source.archivePath = WriteFuzzFile("game.gpe", data, size);
  for (const char* name : kRequestedNames) {
    std::string result;
    if (ResolveDataFile(source, name, result) == 1) {
      FuzzRequire(result == source.lastExtracted, "an unpacked entry is not the source's last file");
      FuzzRequire(access(result.c_str(), R_OK) == 0, "an unpacked entry cannot be read");
    }
    FuzzRequire(SdCardHoldsOnly(source.lastExtracted), "a file was left behind on the SD card");
  }
  source.DeleteLastExtracted();
  FuzzRequire(SdCardHoldsOnly(""), "a file was left behind on the SD card");
  ClearFuzzScratch();
  return 0;
}
