// Loading an object slot from a file: a multi-object file (an INI text
// starting ";QXW" that lists texture images and qxo files), or a single
// qxo object in binary or text form. Every loaded object is compiled and
// has its bounds. Saving writes a slot's object as a binary qxo file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "gfx2d/open_gl_velloris.h"
#include "gfx2d/rgba_image.h"
#include "gfx2d/sprite_surface.h"
#include "platform/number_convert.h"
#include "runtime/archive_source.h"
#include "runtime/file_lookup.h"
#include "runtime/ini_store.h"
#include "scene3d/velloris3d.h"

namespace {

constexpr char kMultiObjectTag[4] = {';', 'Q', 'X', 'W'};

bool IsMultiObjectFile(const char* name) {
  FILE* file = OpenLookedUp(name);
  if (file == nullptr) return false;
  char start[sizeof kMultiObjectTag] = {};
  const bool tagged = std::fread(start, 1, sizeof start, file) == sizeof start &&
                      std::memcmp(start, kMultiObjectTag, sizeof start) == 0;
  std::fclose(file);
  return tagged;
}

// The value of a key as text; "NO_DATA" when it is missing.
std::string ValueOf(const IniStore& store, const char* section, const std::string& key) {
  const BasicString* value = store.Find(section, key.c_str());
  return value != nullptr ? value->CStr() : "NO_DATA";
}

// The value of a key read as a number and truncated toward zero; 0 when
// it is missing or not a number.
int32_t NumberOf(const IniStore& store, const char* section, const std::string& key) {
  const BasicString* value = store.Find(section, key.c_str());
  return value != nullptr ? ToInt32(value->ToNumber()) : 0;
}

// The number i when the key is the decimal text of i (no sign, no leading
// zero), held at the int32 range, which no count passes; else 0.
int64_t NumberNamedBy(const char* key) {
  const size_t length = std::strlen(key);
  if (length == 0 || key[0] == '0') return 0;
  int64_t number = 0;
  for (size_t i = 0; i < length; ++i) {
    if (key[i] < '0' || key[i] > '9') return 0;
    number = std::min<int64_t>(number * 10 + (key[i] - '0'), INT32_MAX);
  }
  return number;
}

// The textures' "count", at least 0 and at most the number of keys the
// section holds, so that a count the file does not back up allocates
// nothing.
int32_t TextureCountOf(const IniStore& store) {
  const int32_t count = NumberOf(store, "textures", "count");
  const IniSection* section = store.Section("textures");
  if (count < 0 || section == nullptr) return 0;
  return static_cast<int32_t>(std::min<int64_t>(count, static_cast<int64_t>(section->pairs.size())));
}

// The objects' "count", at least 0 and at most the highest i whose key "i"
// the section holds: sub-objects before it whose keys are missing stay
// empty, none is made past it.
int32_t ObjectCountOf(const IniStore& store) {
  const int32_t count = NumberOf(store, "objects", "count");
  const IniSection* section = store.Section("objects");
  if (count < 0 || section == nullptr) return 0;
  int64_t highest = 0;
  for (const IniPair& pair : section->pairs) highest = std::max(highest, NumberNamedBy(pair.key.CStr()));
  return static_cast<int32_t>(std::min<int64_t>(count, highest));
}

// The name up to and including its last '/' or '\\'; empty without one.
std::string DirectoryPart(const char* name) {
  const std::string text = name;
  const size_t last = text.find_last_of("/\\");
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// Reads and converts a texture image as the file lists it; nothing of it
// is kept.
void LoadTexture(const std::string& path, uint32_t keyColour) {
  std::string resolved;
  if (ResolveDataFileFromData(path.c_str(), resolved) == 0) return;
  RgbaImage image;
  if (image.LoadFile(resolved.c_str(), static_cast<int32_t>(keyColour)) == 0) return;
  SpriteSurface surface;
  surface.CreateFromImage(image, keyColour);
}

// Texture numbers are kept counted from 0; 0 and below stay as they are.
int32_t TextureNumber(int32_t fromFile) { return fromFile > 0 ? fromFile - 1 : fromFile; }

void Finish(MeshObjectX& object) {
  object.Compile();
  object.ComputeBounds();
}

}  // namespace

int Velloris3D::LoadObject(int32_t slot, const char* name) {
  if (!ValidSlot(slot)) return 0;
  AbandonBuild(slot);
  ObjectSlot& target = slots[slot];
  target.Clear();
  // Memory can run out in reading, compiling or recording: the slot is
  // then left empty, as a file that cannot be read leaves it.
  try {
    if (IsMultiObjectFile(name)) {
      return LoadTextObject(name, slot, screen != nullptr ? screen->keyColour : kDefaultKeyColour);
    }
    target.objects.resize(1);
    MeshObjectX& object = target.objects[0];
    if (object.LoadQxo(name) == 0 || object.frames.empty() || object.frames[0].packed.empty()) return 0;
    target.multi = 0;
    target.valid = 1;
    Finish(object);
    return 1;
  } catch (const std::bad_alloc&) {
    target.Clear();
    ReportLoadFailure(kMallocErrorReport, name);
    return 0;
  }
}

int Velloris3D::LoadTextObject(const char* name, int32_t slot, uint32_t keyColour) {
  if (!ValidSlot(slot)) return 0;
  AbandonBuild(slot);
  ObjectSlot& target = slots[slot];
  target.valid = 1;
  target.multi = 1;
  IniStore store;
  store.Load(name);
  const std::string directory = DirectoryPart(name);
  target.textures.assign(static_cast<size_t>(TextureCountOf(store)), 0);
  for (size_t i = 1; i <= target.textures.size(); ++i) {
    LoadTexture(directory + ValueOf(store, "textures", std::to_string(i)), keyColour);
  }
  std::vector<MeshObjectX> objects(static_cast<size_t>(ObjectCountOf(store)));
  for (size_t i = 0; i < objects.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    std::string resolved;
    if (ResolveDataFileFromData((directory + ValueOf(store, "objects", number)).c_str(), resolved) != 0) {
      objects[i].LoadQxo(resolved.c_str());
    }
    objects[i].textureA = TextureNumber(NumberOf(store, "objects", number + "ta"));
    objects[i].textureB = TextureNumber(NumberOf(store, "objects", number + "tb"));
    Finish(objects[i]);
  }
  target.objects = std::move(objects);
  return 1;
}

int Velloris3D::SaveObject(const char* name, int32_t slot) {
  if (!ValidSlot(slot) || slots[slot].objects.empty()) return 0;
  return slots[slot].objects[0].SaveQxo(name);
}
