#include <algorithm>
#include <cmath>

#include "scene3d/mesh_object.h"

// The centre is the mean of the frame's triangle corners (a corner shared
// by several triangles counts once per use), the radius the distance to
// the farthest of them.
void MeshObjectX::ComputeBounds() {
  for (MeshFrame& frame : frames) {
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    const size_t n = frame.triangles.size();
    if (n > 0) {
      for (const MeshVertex& corner : frame.triangles) {
        for (int axis = 0; axis < 3; ++axis) centre[axis] += corner.position[axis];
      }
      const float inverse = 1.0f / static_cast<float>(n);
      for (float& value : centre) value *= inverse;
      for (const MeshVertex& corner : frame.triangles) {
        float squared = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
          const float d = corner.position[axis] - centre[axis];
          squared += d * d;
        }
        const float distance = static_cast<double>(squared) > 0.0000001 ? std::sqrt(squared) : 0.0f;
        if (distance > radius) radius = distance;
      }
    }
    std::copy(centre, centre + 3, frame.centre);
    frame.radius = std::fabs(radius);
  }
}
