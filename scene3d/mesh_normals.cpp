// Normals from a mesh's own triangles: every triangle's (unnormalised)
// face normal is summed into an accumulator per entry (flat) or per packed
// position (smooth), so larger triangles weigh more, and each entry takes
// the table normal nearest to its sum.
#include <algorithm>
#include <unordered_map>

#include "scene3d/mesh_object.h"
#include "scene3d/normal_table.h"

namespace {

struct NormalSums {
  std::unordered_map<uint32_t, size_t> byKey;
  std::vector<float> sums;  // three per accumulator

  size_t For(uint32_t key) {
    const auto found = byKey.emplace(key, sums.size() / 3);
    if (found.second) sums.insert(sums.end(), {0.0f, 0.0f, 0.0f});
    return found.first->second;
  }
  void Add(size_t index, const float n[3]) {
    for (int axis = 0; axis < 3; ++axis) sums[index * 3 + axis] += n[axis];
  }
};

struct WindowSlot {
  float position[3];
  size_t sum;
};

// b x a for a = p1 - p0, b = p2 - p1; turned round when flip.
void FaceNormal(const WindowSlot window[3], bool flip, float n[3]) {
  float a[3], b[3];
  for (int axis = 0; axis < 3; ++axis) {
    a[axis] = window[1].position[axis] - window[0].position[axis];
    b[axis] = window[2].position[axis] - window[1].position[axis];
  }
  n[0] = b[1] * a[2] - b[2] * a[1];
  n[1] = b[2] * a[0] - b[0] * a[2];
  n[2] = b[0] * a[1] - b[1] * a[0];
  if (flip) {
    for (int axis = 0; axis < 3; ++axis) n[axis] = -n[axis];
  }
}

}  // namespace

void MeshObject::ComputeNormals(bool smooth) {
  if (frames.empty() || frames[0].packed.empty() || normalsValid == 1) return;
  normalsValid = 1;
  NormalSums accumulators;
  // The group kind carries over from one frame to the next.
  uint32_t kind = LIST_MARKER;
  for (MeshFrame& frame : frames) {
    std::vector<size_t> sumOfEntry(frame.packed.size());
    WindowSlot window[3];
    int j = 0;
    int parity = 0;
    for (size_t k = 0; k < frame.packed.size(); ++k) {
      // A reserved entry is not unpacked: only its colour index means anything.
      const uint32_t colour = colourTable[frame.packed[k].colourIndex];
      if (IsReservedColour(colour)) {
        kind = colour;
        j = 0;
        parity = 0;
        continue;
      }
      const MeshVertex vertex = Unpack(frame, k);
      const PackedVertex& p = frame.packed[k];
      const uint32_t key = smooth ? p.x + 256u * p.y + 65536u * p.z : static_cast<uint32_t>(k);
      sumOfEntry[k] = accumulators.For(key);
      std::copy(vertex.position, vertex.position + 3, window[j].position);
      window[j].sum = sumOfEntry[k];
      if (++j < 3) continue;
      bool flip = false;
      if (kind == LIST_MARKER) {
        j = 0;
        parity = 0;
      } else {
        flip = kind == STRIP_MARKER && parity == 1;
        parity = 1 - parity;
        j = 2;
      }
      float n[3];
      FaceNormal(window, flip, n);
      for (const WindowSlot& slot : window) accumulators.Add(slot.sum, n);
      window[0] = window[1];
      window[1] = window[2];
    }
    for (size_t k = 0; k < frame.packed.size(); ++k) {
      if (IsReservedColour(colourTable[frame.packed[k].colourIndex])) continue;
      const float* sum = &accumulators.sums[sumOfEntry[k] * 3];
      frame.packed[k].normalIndex = NearestNormalIndex(sum[0], sum[1], sum[2]);
    }
  }
  Compile();
}
