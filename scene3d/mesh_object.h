// A 3D model: animation frames that share one vertex structure, each frame
// keeping its entries packed (one-byte position steps with a per-frame
// offset and scale, a normal-table index, a colour-table index). Group
// markers in a frame's entry list divide it into separate triangles,
// strips and fans. Compiled, every frame also holds its triangles as full
// vertices and one software-GL display list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Colour values are the dialect's 0xBBGGRR; the values from 0xFFFFFFFC up
// are reserved and count as white; three of them are group markers.
constexpr uint32_t LIST_MARKER = 0xFFFFFFFFu;
constexpr uint32_t STRIP_MARKER = 0xFFFFFFFEu;
constexpr uint32_t FAN_MARKER = 0xFFFFFFFDu;
constexpr uint32_t kFirstReservedColour = 0xFFFFFFFCu;
constexpr uint32_t kWhite = 0x00FFFFFFu;

inline bool IsReservedColour(uint32_t colour) { return colour >= kFirstReservedColour; }
inline bool IsGroupMarker(uint32_t colour) {
  return colour == LIST_MARKER || colour == STRIP_MARKER || colour == FAN_MARKER;
}

// A colour-table index is one byte.
constexpr int kMaxColourTable = 256;

struct PackedVertex {
  uint8_t x, y, z;  // position steps 0..255
  uint8_t normalIndex;
  uint8_t tangentIndex;
  uint8_t bitangentIndex;
  uint8_t colourIndex;
};

// An unpacked entry, and one corner of a compiled triangle.
struct MeshVertex {
  float position[3];
  float normal[3];
  float u, v;
  float tangent[3];
  float bitangent[3];
  uint32_t colour;
  uint8_t colourIndex;
  float red, green, blue;  // 0.0 .. 1.0
};

// Sets the vertex's colour value and its colour as floats: each channel
// / 255, white for a reserved value.
void SetVertexColour(MeshVertex& vertex, uint32_t colour);
// A group-marker entry: no position or normal, white.
MeshVertex GroupMarker(uint32_t marker);

struct MeshFrame {
  std::vector<PackedVertex> packed;     // the entries, group markers included
  std::vector<MeshVertex> vertices;     // unpacked entries waiting to be packed
  std::vector<MeshVertex> triangles;    // three corners per triangle, once compiled
  float offset[3] = {0.0f, 0.0f, 0.0f};  // in position steps
  float scale[3] = {1.0f, 1.0f, 1.0f};   // units per position step
  float radius = 0.0f;                   // bounding sphere
  float centre[3] = {0.0f, 0.0f, 0.0f};
};

class MeshObject {
 public:
  MeshObject() = default;
  // Gives the object's display lists back for reuse.
  virtual ~MeshObject();
  // A mesh owns its display lists, so it moves but is never copied.
  MeshObject(MeshObject&& other) noexcept;
  MeshObject& operator=(MeshObject&& other) noexcept;
  MeshObject(const MeshObject&) = delete;
  MeshObject& operator=(const MeshObject&) = delete;

  // Empties the tables and frames (not the display lists); with release
  // their storage goes as well, else it is kept for reuse.
  void Clear(bool release);
  // Packs every frame's vertices into its entries (texture coordinates
  // from frame 0) and empties the vertex lists.
  void PackFrames();
  // Entry k of the frame unpacked. The loaders and the packing keep every
  // index in range, except the normal index of a group marker, whose bytes
  // besides the colour index mean nothing: markers are never unpacked.
  MeshVertex Unpack(const MeshFrame& frame, size_t k) const;
  // Recomputes every entry's normal index from the mesh's own triangles,
  // per entry (flat) or per packed position (smooth), then compiles.
  // Nothing when the normals are current or frame 0 is empty.
  void ComputeNormals(bool smooth);
  virtual void Compile() {}

  // The binary or text qxo file: 1 when loaded, else 0 with the mesh
  // empty. The binary file is written from the packed form, every entry's
  // bytes as they stand: 1 when the whole file was written and closed.
  int LoadQxo(const char* name);
  int SaveQxo(const char* name) const;

  std::vector<MeshFrame> frames;
  std::vector<MeshVertex> firstFrameTriangles;
  std::vector<float> texU;  // by entry number
  std::vector<float> texV;  // kept as given; unpacking negates it
  std::vector<uint32_t> colourTable;
  int32_t normalsValid = 0;
  std::vector<int32_t> displayLists;  // one per frame, once compiled
};

// A load that failed prints a report line and then the file's name, each
// on a line of its own.
constexpr char kReadErrorReport[] = "# read error";
constexpr char kMallocErrorReport[] = "# malloc error";
void ReportLoadFailure(const char* report, const char* name);

// The kind of mesh the scene's object slots hold.
class MeshObjectX : public MeshObject {
 public:
  MeshObjectX() = default;
  MeshObjectX(MeshObjectX&&) noexcept = default;
  MeshObjectX& operator=(MeshObjectX&&) noexcept = default;

  // Expands every frame into triangles, notes whether the colours matter
  // and records one display list per frame. Nothing without frames.
  void Compile() override;
  // The bounding sphere of every frame, over its triangle corners.
  void ComputeBounds();

  int32_t usesVertexColour = 0;
  int32_t textureA = 0;  // texture numbers from a multi-object file,
  int32_t textureB = 0;  // counted from 0
};
