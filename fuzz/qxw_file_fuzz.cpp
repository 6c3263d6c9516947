// QXW multi-object files: the input is the file's text; the objects it may
// name, "tri.qxo" (binary) and "square.txt" (text), lie beside it. A slot
// never holds more objects than the file has lines.
#include <algorithm>
#include <string>

#include "fuzz/fuzz_support.h"
#include "scene3d/velloris3d.h"
#include "tests/scene3d/qxo_samples.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Velloris3D scene{nullptr};
  WriteFuzzFile("tri.qxo", kTriangleFile.data(), kTriangleFile.size());
  WriteFuzzFile("square.txt", reinterpret_cast<const uint8_t*>(kSquare), sizeof kSquare - 1);
  const std::string path = WriteFuzzFile("scene.qxw", data, size);
  if (scene.LoadObject(0, path.c_str()) == 1) {
    const size_t lines = static_cast<size_t>(std::count(data, data + size, '\n')) + 1;
    FuzzRequire(scene.slots[0].objects.size() <= lines, "more objects than the file has lines");
    FuzzRequire(scene.slots[0].textures.size() <= lines, "more textures than the file has lines");
  }
  ClearFuzzScratch();
  return 0;
}
