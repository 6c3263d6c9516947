// Packing unpacked vertices: each axis of a frame is quantised to the 256
// steps between its smallest and its largest coordinate.
#include <cmath>

#include "scene3d/colour_indexer.h"
#include "scene3d/mesh_object.h"
#include "scene3d/normal_table.h"

namespace {

// Offset and scale per axis from the range of the frame's positions (group
// markers and the other reserved colours carry none).
void FitSteps(MeshFrame& frame) {
  float smallest[3] = {0.0f, 0.0f, 0.0f};
  float largest[3] = {0.0f, 0.0f, 0.0f};
  bool first = true;
  for (const MeshVertex& vertex : frame.vertices) {
    if (IsReservedColour(vertex.colour)) continue;
    for (int axis = 0; axis < 3; ++axis) {
      const float value = vertex.position[axis];
      if (first || value < smallest[axis]) smallest[axis] = value;
      if (first || value > largest[axis]) largest[axis] = value;
    }
    first = false;
  }
  for (int axis = 0; axis < 3; ++axis) {
    float scale = (largest[axis] - smallest[axis]) / 255.0f;
    if (scale == 0.0f) scale = 1.0f;
    frame.scale[axis] = scale;
    frame.offset[axis] = -smallest[axis] / scale;
  }
}

// 255 from 255.0 up, else truncated toward zero; below 0 (and NaN) 0.
uint8_t PositionStep(float t) {
  if (t >= 255.0f) return 255;
  if (!(t > 0.0f)) return 0;
  return static_cast<uint8_t>(t);
}

}  // namespace

void MeshObject::PackFrames() {
  std::vector<float>().swap(texU);
  std::vector<float>().swap(texV);
  const ColourIndexer colours(colourTable, frames);
  for (size_t f = 0; f < frames.size(); ++f) {
    MeshFrame& frame = frames[f];
    frame.packed.clear();
    FitSteps(frame);
    for (const MeshVertex& vertex : frame.vertices) {
      PackedVertex entry{};
      entry.colourIndex = colours.IndexOf(vertex.colour);
      if (!IsReservedColour(vertex.colour)) {
        entry.normalIndex = NearestNormalIndex(vertex.normal[0], vertex.normal[1], vertex.normal[2]);
        uint8_t* steps[3] = {&entry.x, &entry.y, &entry.z};
        for (int axis = 0; axis < 3; ++axis) {
          *steps[axis] = PositionStep(vertex.position[axis] / frame.scale[axis] + frame.offset[axis]);
        }
      }
      if (f == 0) {
        texU.push_back(vertex.u);
        texV.push_back(vertex.v);
      }
      frame.packed.push_back(entry);
    }
    frame.vertices.clear();
  }
  normalsValid = 0;
}
