// The binary qxo object file: a header (magic, version 1.02 as a plain
// little-endian double, frame, colour and texture-coordinate counts), the
// colour table, the texture coordinates, then per frame its entry count,
// offset, scale and five bytes per entry (x, y, z steps, normal index,
// colour index). A file without the magic is read as the text form.
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/byte_order.h"
#include "runtime/file_lookup.h"
#include "runtime/file_size.h"
#include "scene3d/mesh_object.h"
#include "scene3d/normal_table.h"
#include "scene3d/qxo_text_reader.h"

namespace {

constexpr uint32_t kQxoMagic = 0x00C6B317u;
constexpr double kQxoVersion = 1.02;
constexpr int64_t kFrameHeaderBytes = 4 + 6 * 4;
constexpr int64_t kEntryBytes = 5;

enum class LoadFailure { kNone, kReadError, kWrongVersion };

// Reads from an open file and never past its end: a count read from the
// file can be checked against what is left before it is used.
class FileBytes {
 public:
  explicit FileBytes(FILE* file) : file_(file), left_(SizeOfOpenFile(file)) {}

  int64_t Left() const { return left_; }
  bool Read(void* out, int64_t count) {
    if (count > left_ || std::fread(out, 1, static_cast<size_t>(count), file_) != static_cast<size_t>(count)) {
      return false;
    }
    left_ -= count;
    return true;
  }
  bool ReadU32(uint32_t& value) {
    uint8_t bytes[4];
    if (!Read(bytes, 4)) return false;
    value = LoadLittleEndian(bytes, 4);
    return true;
  }
  bool ReadF32(float& value) {
    uint32_t bits = 0;
    if (!ReadU32(bits)) return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
  }
  // A count from the file; negative counts read as none.
  bool ReadCount(int64_t& count) {
    uint32_t bits = 0;
    if (!ReadU32(bits)) return false;
    const int32_t value = static_cast<int32_t>(bits);
    count = value < 0 ? 0 : value;
    return true;
  }
  // Whether the rest of the file can hold count elements of the given size.
  bool Holds(int64_t count, int64_t elementBytes) const { return count * elementBytes <= left_; }

 private:
  FILE* file_;
  int64_t left_;
};

bool ReadFrame(FileBytes& in, const MeshObject& mesh, MeshFrame& frame) {
  int64_t entryCount = 0;
  if (!in.ReadCount(entryCount) || !in.Holds(entryCount, kEntryBytes)) return false;
  // Texture coordinate pair i belongs to entry i.
  if (entryCount > static_cast<int64_t>(mesh.texU.size())) return false;
  for (float& value : frame.offset) {
    if (!in.ReadF32(value)) return false;
  }
  for (float& value : frame.scale) {
    if (!in.ReadF32(value)) return false;
  }
  frame.packed.reserve(static_cast<size_t>(entryCount));
  for (int64_t i = 0; i < entryCount; ++i) {
    uint8_t bytes[kEntryBytes];
    if (!in.Read(bytes, kEntryBytes)) return false;
    const PackedVertex entry{bytes[0], bytes[1], bytes[2], bytes[3], 0, 0, bytes[4]};
    if (entry.colourIndex >= mesh.colourTable.size()) return false;
    // A group marker's other bytes are never read; every other entry is
    // unpacked, its normal with it.
    if (!IsGroupMarker(mesh.colourTable[entry.colourIndex]) && entry.normalIndex >= kNormalCount) return false;
    frame.packed.push_back(entry);
  }
  return true;
}

LoadFailure ReadBinary(FileBytes& in, MeshObject& mesh) {
  uint8_t version[8];
  if (!in.Read(version, sizeof version)) return LoadFailure::kReadError;
  uint64_t versionBits = uint64_t{LoadLittleEndian(version + 4, 4)} << 32 | LoadLittleEndian(version, 4);
  double versionValue = 0.0;
  std::memcpy(&versionValue, &versionBits, sizeof versionValue);
  int64_t frameCount = 0, colourCount = 0, texCoordCount = 0;
  const bool countsRead = in.ReadCount(frameCount) && in.ReadCount(colourCount) && in.ReadCount(texCoordCount);
  if (versionValue != kQxoVersion) return LoadFailure::kWrongVersion;
  if (!countsRead) return LoadFailure::kReadError;
  if (!in.Holds(colourCount, 4)) return LoadFailure::kReadError;
  mesh.colourTable.reserve(static_cast<size_t>(colourCount));
  for (int64_t i = 0; i < colourCount; ++i) {
    uint32_t colour = 0;
    if (!in.ReadU32(colour)) return LoadFailure::kReadError;
    mesh.colourTable.push_back(colour);
  }
  if (!in.Holds(texCoordCount, 8)) return LoadFailure::kReadError;
  mesh.texU.reserve(static_cast<size_t>(texCoordCount));
  mesh.texV.reserve(static_cast<size_t>(texCoordCount));
  for (int64_t i = 0; i < texCoordCount; ++i) {
    float u = 0.0f, v = 0.0f;
    if (!in.ReadF32(u) || !in.ReadF32(v)) return LoadFailure::kReadError;
    mesh.texU.push_back(u);
    mesh.texV.push_back(v);
  }
  if (!in.Holds(frameCount, kFrameHeaderBytes)) return LoadFailure::kReadError;
  mesh.frames.reserve(static_cast<size_t>(frameCount));
  for (int64_t i = 0; i < frameCount; ++i) {
    mesh.frames.emplace_back();
    if (!ReadFrame(in, mesh, mesh.frames.back())) return LoadFailure::kReadError;
  }
  mesh.normalsValid = 1;
  return LoadFailure::kNone;
}

bool ReadTextForm(MeshObject& mesh, const char* name) {
  QxoTextReader reader;
  if (reader.Read(name) == 0) return false;
  reader.FillMesh(mesh);
  mesh.PackFrames();
  return true;
}

void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t bytes[4];
  StoreLittleEndian(value, bytes, 4);
  out.insert(out.end(), bytes, bytes + 4);
}

void AppendF32(std::vector<uint8_t>& out, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  AppendU32(out, bits);
}

void AppendFrame(std::vector<uint8_t>& out, const MeshFrame& frame) {
  AppendU32(out, static_cast<uint32_t>(frame.packed.size()));
  for (float value : frame.offset) AppendF32(out, value);
  for (float value : frame.scale) AppendF32(out, value);
  for (const PackedVertex& entry : frame.packed) {
    const uint8_t bytes[kEntryBytes] = {entry.x, entry.y, entry.z, entry.normalIndex, entry.colourIndex};
    out.insert(out.end(), bytes, bytes + kEntryBytes);
  }
}

}  // namespace

void ReportLoadFailure(const char* report, const char* name) {
  std::puts(report);
  std::puts(name);
}

int MeshObject::LoadQxo(const char* name) {
  Clear(true);
  FILE* file = OpenLookedUp(name);
  if (file == nullptr) return 0;
  FileBytes in(file);
  uint32_t magic = 0;
  LoadFailure failure = LoadFailure::kNone;
  const char* report = kReadErrorReport;
  try {
    if (!in.ReadU32(magic) || magic != kQxoMagic) {
      std::fclose(file);
      file = nullptr;
      if (ReadTextForm(*this, name)) return 1;
      failure = LoadFailure::kReadError;
    } else {
      failure = ReadBinary(in, *this);
    }
  } catch (const std::bad_alloc&) {
    failure = LoadFailure::kReadError;
    report = kMallocErrorReport;
  }
  if (file != nullptr) std::fclose(file);
  if (failure == LoadFailure::kNone) return 1;
  if (failure == LoadFailure::kWrongVersion) std::puts("Wrong .qxo version.");
  ReportLoadFailure(report, name);
  Clear(true);
  return 0;
}

int MeshObject::SaveQxo(const char* name) const {
  std::vector<uint8_t> out;
  AppendU32(out, kQxoMagic);
  uint64_t versionBits = 0;
  std::memcpy(&versionBits, &kQxoVersion, sizeof versionBits);
  AppendU32(out, static_cast<uint32_t>(versionBits));
  AppendU32(out, static_cast<uint32_t>(versionBits >> 32));
  AppendU32(out, static_cast<uint32_t>(frames.size()));
  AppendU32(out, static_cast<uint32_t>(colourTable.size()));
  AppendU32(out, static_cast<uint32_t>(texU.size()));
  for (uint32_t colour : colourTable) AppendU32(out, colour);
  for (size_t i = 0; i < texU.size(); ++i) {
    AppendF32(out, texU[i]);
    AppendF32(out, texV[i]);
  }
  for (const MeshFrame& frame : frames) AppendFrame(out, frame);

  std::remove(name);
  FILE* file = OpenForWriting(name);
  if (file == nullptr) return 0;
  // A full disk shows in the write or only when the buffer is flushed.
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  const bool closed = std::fclose(file) == 0;
  return written && closed ? 1 : 0;
}
