// Text lines through a file channel: reading line after line (and numbers
// from them) reaches the end of any file, and no line is longer than the
// reader's limit.
#include "fuzz/fuzz_support.h"
#include "runtime/channel_commands.h"
#include "runtime/file_channel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InScratchDirectory inScratch;
  WriteFuzzFile("input.txt", data, size);
  FuzzRequire(OPENCHANNEL(0.0, BasicString("input.txt"), 1.0) != 0.0, "the input does not open");
  size_t lines = 0;
  while (FILEATEND(0.0) == 0.0) {
    FuzzRequire(++lines <= size, "more lines than bytes");
    if (lines % 2 == 0) {
      FILEREADNUMBER(0.0);
    } else {
      FuzzRequire(FILEREADTEXTLINE(0.0).Length() <= static_cast<uint32_t>(kTextLineMax), "a line beyond the limit");
    }
  }
  CLOSECHANNEL(0.0);
  ClearFuzzScratch();
  return 0;
}
