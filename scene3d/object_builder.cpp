// Building an object vertex by vertex: the vertices and group markers go
// into frame 0 of the slot's first object; ending the build packs them,
// computes normals as the normals mode says, compiles the object and
// computes its bounds.
#include "scene3d/velloris3d.h"

namespace {

constexpr int32_t kListGroup = 0;
constexpr int32_t kFanGroup = 2;

uint32_t MarkerOfGroup(int32_t kind) {
  if (kind == kListGroup) return LIST_MARKER;
  if (kind == kFanGroup) return FAN_MARKER;
  return STRIP_MARKER;
}

}  // namespace

void Velloris3D::BeginObject(int32_t slot, int32_t groupKind) {
  if (!ValidSlot(slot)) return;
  ObjectSlot& target = slots[slot];
  for (MeshObjectX& object : target.objects) object.Clear(false);
  // The first object stays (its storage and display lists are reused);
  // any further ones go.
  target.objects.resize(1);
  target.valid = 0;
  target.multi = 0;
  target.textures.clear();
  currentBuildSlot = slot;
  target.objects[0].frames.emplace_back();
  NewGroup(groupKind);
}

void Velloris3D::NewGroup(int32_t kind) {
  if (currentBuildSlot < 0) return;
  slots[currentBuildSlot].objects[0].frames[0].vertices.push_back(GroupMarker(MarkerOfGroup(kind)));
}

void Velloris3D::AddVertex(float x, float y, float z, float u, float v, uint32_t colour) {
  if (currentBuildSlot < 0) return;
  MeshVertex vertex{};
  vertex.position[0] = x;
  vertex.position[1] = y;
  vertex.position[2] = z;
  vertex.u = u;
  vertex.v = v;
  SetVertexColour(vertex, colour);
  slots[currentBuildSlot].objects[0].frames[0].vertices.push_back(vertex);
}

void Velloris3D::EndObject() {
  if (currentBuildSlot < 0) return;
  ObjectSlot& slot = slots[currentBuildSlot];
  currentBuildSlot = -1;
  slot.valid = 1;
  slot.multi = 0;
  MeshObjectX& object = slot.objects[0];
  if (object.frames.empty() || object.frames[0].vertices.size() <= 2) {
    object.Clear(false);
    return;
  }
  object.PackFrames();
  if (normalsMode == 1 || normalsMode == 2) object.ComputeNormals(normalsMode == 2);
  object.Compile();
  object.ComputeBounds();
}

void Velloris3D::AbandonBuild(int32_t slot) {
  if (currentBuildSlot == slot) currentBuildSlot = -1;
}
