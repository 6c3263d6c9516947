// qxo object files, binary or text (the two targets built from this file
// differ only in their seeds): whatever loads must save, and the saved
// binary file must load back and save to the same bytes.
#include <string>

#include "fuzz/fuzz_support.h"
#include "scene3d/velloris3d.h"

namespace {

// Saves the slot to name in the scratch directory; its bytes.
std::vector<uint8_t> SavedSlot(Velloris3D& scene, int32_t slot, const char* name) {
  const std::string path = FuzzScratchDirectory() + name;
  FuzzRequire(scene.SaveObject(path.c_str(), slot) == 1, "a loaded object cannot be saved");
  return ReadFuzzFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Velloris3D scene{nullptr};
  const std::string path = WriteFuzzFile("input.qxo", data, size);
  if (scene.LoadObject(0, path.c_str()) == 1 && scene.slots[0].multi == 0) {
    const std::vector<uint8_t> first = SavedSlot(scene, 0, "first.qxo");
    FuzzRequire(scene.LoadObject(1, (FuzzScratchDirectory() + "first.qxo").c_str()) == 1,
                "a saved object does not load");
    FuzzRequire(SavedSlot(scene, 1, "second.qxo") == first, "a saved object does not save to the same bytes");
  }
  ClearFuzzScratch();
  return 0;
}
