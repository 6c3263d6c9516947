// Font images: cut into glyphs, then freed without losing upper memory.
#include "fuzz/fuzz_support.h"
#include "fuzz/upper_memory_check.h"
#include "gfx2d/bitmap_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UpperInit();
  // UpperInit does nothing once the window is mapped, so blocks held from earlier inputs stay in
  // the count and only this input's change is compared.
  const int64_t blocksBefore = UpperBlocksInUse();
  // A leading 'B', as BMP files begin, picks the .bmp name; any other input is tried as a PNG.
  const std::string path = WriteFuzzFile(size > 0 && data[0] == 'B' ? "font.bmp" : "font.png", data, size);
  {
    BitmapFont font;
    if (font.LoadFromFile(path.c_str(), 0xFF00FF) == 1) {
      FuzzRequire(font.cellWidth > 0 && font.cellHeight > 0, "a loaded font has empty cells");
    }
    // Freed inside the block, so any release the destructor does happens before the final count.
    font.Free();
  }
  ClearFuzzScratch();
  FuzzRequire(UpperBlocksInUse() == blocksBefore, "upper memory lost");
  return 0;
}
