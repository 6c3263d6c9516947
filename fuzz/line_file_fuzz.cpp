// The line file: every line of the input is read, one is stored again,
// and after the write-back the file reads as it did.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/line_file.h"

namespace {

constexpr int kLines = 256;

std::vector<std::string> AllLines(const BasicString& name) {
  std::vector<std::string> lines;
  for (int index = 0; index < kLines; ++index) lines.emplace_back(LINEFILEGET_S(name, index).CStr());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InScratchDirectory inScratch;
  WriteFuzzFile("lines.txt", data, size);
  const BasicString name("lines.txt");
  const std::vector<std::string> before = AllLines(name);
  if (before[0] != "NO_FILE" && before[0] != "NO_DATA") {
    LINEFILEPUT(name, 0, BasicString(before[0].c_str()));
    LINEFILEGET_S(BasicString("other.txt"), 0);  // naming another file writes this one back
    FuzzRequire(AllLines(name) == before, "the written-back line file reads differently");
  }
  LINEFILEGET_S(BasicString("other.txt"), 0);
  ClearFuzzScratch();
  return 0;
}
