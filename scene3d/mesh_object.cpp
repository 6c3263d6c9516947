/*
 * Turns a mesh's packed entries back into full vertices with float colours, and keeps each mesh
 * the single owner of its display lists. The destructor and move assignment give a mesh's lists
 * back, and both moves empty the source's list so that no list is given back twice. Clear empties
 * the data but leaves the display lists in place for the next compile.
 */
#include "scene3d/mesh_object.h"

#include <utility>

#include "scene3d/display_list_pool.h"
#include "scene3d/normal_table.h"

namespace {

template <typename T>
void Empty(std::vector<T>& list, bool release) {
  if (release) {
    // Swapping with a new vector frees the storage, while clear() keeps the capacity for the next
    // fill.
    std::vector<T>().swap(list);
  } else {
    list.clear();
  }
}

}  // namespace

void SetVertexColour(MeshVertex& vertex, uint32_t colour) {
  vertex.colour = colour;
  if (IsReservedColour(colour)) {
    vertex.red = vertex.green = vertex.blue = 1.0f;
    return;
  }
  // The value is 0xBBGGRR, so red is the low byte: 0x0000FF gives red 1, green 0, blue 0.
  vertex.red = static_cast<float>(colour & 0xFF) / 255.0f;
  vertex.green = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
  vertex.blue = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
}

MeshVertex GroupMarker(uint32_t marker) {
  MeshVertex vertex{};
  SetVertexColour(vertex, marker);
  return vertex;
}

MeshObject::~MeshObject() { GiveBackDisplayLists(displayLists, 0); }

MeshObject::MeshObject(MeshObject&& other) noexcept
    : frames(std::move(other.frames)),
      firstFrameTriangles(std::move(other.firstFrameTriangles)),
      texU(std::move(other.texU)),
      texV(std::move(other.texV)),
      colourTable(std::move(other.colourTable)),
      normalsValid(other.normalsValid),
      displayLists(std::move(other.displayLists)) {
  // The source's destructor then finds no lists, so the moved lists are given back only once.
  other.displayLists.clear();
}

MeshObject& MeshObject::operator=(MeshObject&& other) noexcept {
  if (this == &other) return *this;
  // The lists this mesh already holds are given back before they are overwritten, or they would be
  // lost.
  GiveBackDisplayLists(displayLists, 0);
  frames = std::move(other.frames);
  firstFrameTriangles = std::move(other.firstFrameTriangles);
  texU = std::move(other.texU);
  texV = std::move(other.texV);
  colourTable = std::move(other.colourTable);
  normalsValid = other.normalsValid;
  displayLists = std::move(other.displayLists);
  other.displayLists.clear();
  return *this;
}

void MeshObject::Clear(bool release) {
  Empty(colourTable, release);
  Empty(texU, release);
  Empty(texV, release);
  Empty(firstFrameTriangles, release);
  if (release) {
    std::vector<MeshFrame>().swap(frames);
  } else {
    frames.clear();
  }
  // Resetting this lets ComputeNormals run again on the new data.
  normalsValid = 0;
}

MeshVertex MeshObject::Unpack(const MeshFrame& frame, size_t k) const {
  const PackedVertex& p = frame.packed[k];
  MeshVertex vertex{};
  const uint8_t steps[3] = {p.x, p.y, p.z};
  for (int axis = 0; axis < 3; ++axis) {
    // This reverses the packing. With scale 0.5 and offset 4 (smallest coordinate -2), step 0
    // gives (0 - 4) x 0.5 = -2.
    vertex.position[axis] = (static_cast<float>(steps[axis]) - frame.offset[axis]) * frame.scale[axis];
    vertex.normal[axis] = NormalTable[p.normalIndex][axis];
    vertex.tangent[axis] = NormalTable[p.tangentIndex][axis];
    vertex.bitangent[axis] = NormalTable[p.bitangentIndex][axis];
  }
  // The texture coordinates are indexed by entry number, so k must be below texU's size in every
  // frame.
  vertex.u = texU[k];
  vertex.v = -texV[k];
  SetVertexColour(vertex, colourTable[p.colourIndex]);
  vertex.colourIndex = p.colourIndex;
  return vertex;
}
