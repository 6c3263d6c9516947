// QXW multi-object files: the input is the file's text; the objects it may
// name, "tri.qxo" (binary) and "square.txt" (text), and a picture,
// "wood.bmp", lie beside it. A slot holds exactly the objects and textures
// the file's keys call for, only a numbered key can fill an object, and the
// pictures read for the textures give back their upper memory.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/upper_memory_check.h"
#include "runtime/ini_store.h"
#include "platform/number_convert.h"
#include "scene3d/velloris3d.h"
#include "tests/scene3d/qxo_samples.h"

namespace {

// A 2x2 picture, 24 bits per pixel, bottom row first: blue, green; red, white.
const uint8_t kPicture[] = {
    'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                          // file header
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,  // info header
    0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0xFF, 0, 0, 0, 0xFF, 0, 0, 0,        // bottom row, padded to 8 bytes
    0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,  // top row
};

// More objects than this make a load slow (every missing file is looked
// up and reported), not wrong: such inputs are not loaded.
constexpr int64_t kMostObjectsLoaded = 64;

// A section's "count" as a whole number, 0 when it is negative or missing.
int64_t CountIn(const IniStore& store, const char* section) {
  const BasicString* count = store.Find(section, "count");
  return count != nullptr ? std::max<int64_t>(ToInt32(count->ToNumber()), 0) : 0;
}

// The objects the keys call for: the count, held to the highest i that has
// a key written as i's own decimal text.
int64_t ObjectsCalledFor(const IniStore& store) {
  const IniSection* section = store.Section("objects");
  if (section == nullptr) return 0;
  int64_t highest = 0;
  for (const IniPair& pair : section->pairs) {
    const std::string key = pair.key.CStr();
    const bool decimal = !key.empty() && key[0] != '0' && key.find_first_not_of("0123456789") == std::string::npos;
    // strtoll holds a longer key at LLONG_MAX, past any count.
    if (decimal) highest = std::max<int64_t>(highest, std::strtoll(key.c_str(), nullptr, 10));
  }
  return std::min(CountIn(store, "objects"), highest);
}

// The textures the keys call for: the count, held to the section's pairs.
int64_t TexturesCalledFor(const IniStore& store) {
  const IniSection* section = store.Section("textures");
  if (section == nullptr) return 0;
  return std::min(CountIn(store, "textures"), static_cast<int64_t>(section->pairs.size()));
}

void CheckSlot(const ObjectSlot& slot, const IniStore& store) {
  FuzzRequire(slot.valid == 1 && slot.multi == 1, "a multi-object slot is not valid and multi");
  FuzzRequire(static_cast<int64_t>(slot.objects.size()) == ObjectsCalledFor(store),
              "the slot does not hold the objects the keys call for");
  FuzzRequire(static_cast<int64_t>(slot.textures.size()) == TexturesCalledFor(store),
              "the slot does not hold the textures the keys call for");
  for (size_t i = 0; i < slot.objects.size(); ++i) {
    const bool named = store.Find("objects", std::to_string(i + 1).c_str()) != nullptr;
    FuzzRequire(named || slot.objects[i].frames.empty(), "an object without a key holds frames");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Velloris3D scene{nullptr};
  UpperInit();
  const int64_t blocksBefore = UpperBlocksInUse();
  WriteFuzzFile("tri.qxo", kTriangleFile.data(), kTriangleFile.size());
  WriteFuzzFile("square.txt", reinterpret_cast<const uint8_t*>(kSquare), sizeof kSquare - 1);
  WriteFuzzFile("wood.bmp", kPicture, sizeof kPicture);
  const std::string path = WriteFuzzFile("scene.qxw", data, size);
  const bool multiObject = size >= 4 && std::memcmp(data, ";QXW", 4) == 0;
  IniStore store;
  if (multiObject) store.Load(path.c_str());
  if (!multiObject || ObjectsCalledFor(store) <= kMostObjectsLoaded) {
    const int loaded = scene.LoadObject(0, path.c_str());
    if (multiObject) {
      FuzzRequire(loaded == 1, "a multi-object file did not load");
      CheckSlot(scene.slots[0], store);
    }
  }
  ClearFuzzScratch();
  FuzzRequire(UpperBlocksInUse() == blocksBefore, "upper memory lost");
  return 0;
}
