// Compilation: every frame's entries expanded into triangles of full
// vertices by their groups, and one display list per frame.
#include "scene3d/display_list_recording.h"
#include "scene3d/mesh_object.h"

namespace {

enum class GroupKind { kList, kStrip, kFan };

// Walks the entries with a window of three vertices: a list makes a
// triangle of every three, a strip of every vertex with the two before it
// (every second one turned round), a fan of every vertex with the group's
// first vertex and the vertex before it.
void ExpandTriangles(const MeshObject& mesh, MeshFrame& frame) {
  frame.triangles.clear();
  frame.triangles.reserve(frame.packed.size() / 3);
  MeshVertex window[3];
  int j = 0;
  GroupKind kind = GroupKind::kList;
  int parity = 0;
  for (size_t k = 0; k < frame.packed.size(); ++k) {
    const uint32_t colour = mesh.colourTable[frame.packed[k].colourIndex];
    if (colour == STRIP_MARKER) {
      j = 0;
      kind = GroupKind::kStrip;
      parity = 0;
      continue;
    }
    if (colour == LIST_MARKER || colour == FAN_MARKER) {
      j = 0;
      kind = colour == LIST_MARKER ? GroupKind::kList : GroupKind::kFan;
      continue;
    }
    window[j++] = mesh.Unpack(frame, k);
    if (j < 3) continue;
    frame.triangles.insert(frame.triangles.end(), window, window + 3);
    switch (kind) {
      case GroupKind::kList:
        j = 0;
        break;
      case GroupKind::kStrip:
        window[parity == 0 ? 0 : 1] = window[2];
        parity = 1 - parity;
        j = 2;
        break;
      case GroupKind::kFan:
        window[1] = window[2];
        j = 2;
        break;
    }
  }
}

// Whether some colour of the table is neither reserved nor white.
int32_t HasRealColour(const std::vector<uint32_t>& table) {
  for (uint32_t colour : table) {
    if (!IsReservedColour(colour) && colour != kWhite) return 1;
  }
  return 0;
}

}  // namespace

void MeshObjectX::Compile() {
  if (frames.empty()) return;
  for (MeshFrame& frame : frames) ExpandTriangles(*this, frame);
  firstFrameTriangles = frames[0].triangles;
  usesVertexColour = HasRealColour(colourTable);
  RecordDisplayLists(*this);
}
