/*
 * Answers FACECOUNT3D and GETFACE3D from the corner lists of a slot's objects, three corners to a
 * face, and returns early when there is no scene or the slot is not valid.
 */
#include "scene3d/face_commands.h"

#include <cmath>

#include "platform/number_convert.h"
#include "runtime/arrays.h"
#include "runtime/runtime_state.h"
#include "scene3d/velloris3d.h"

namespace {

constexpr int32_t kCorners = 3;
constexpr int32_t kCornerValues = 9;

// The faces an object holds in the frame; none when it has no such frame.
int64_t FacesIn(const MeshObjectX& object, int32_t frame) {
  // A frame outside the object's frame list counts as no faces.
  if (frame < 0 || static_cast<size_t>(frame) >= object.frames.size()) return 0;
  return static_cast<int64_t>(object.frames[frame].triangles.size() / kCorners);
}

void WriteCorner(NumberArray& corners, int32_t row, const MeshVertex& corner) {
  const double values[kCornerValues] = {corner.position[0], corner.position[1], corner.position[2],
                                        corner.u,           corner.v,           static_cast<double>(corner.colour),
                                        corner.normal[0],   corner.normal[1],   corner.normal[2]};
  for (int32_t column = 0; column < kCornerValues; ++column) *corners.ElementAt(row, column) = values[column];
}

}  // namespace

double FACECOUNT3D(double slot) {
  const int32_t n = ToInt32(slot);
  if (gRuntime.scene == nullptr || !ValidSlot(n)) return 0.0;
  int64_t corners = 0;
  for (const MeshObjectX& object : gRuntime.scene->slots[n].objects) {
    // Corners are summed over all objects before one integer division. Example: objects with 6 and
    // 4 corners give 10 / 3 = 3 faces.
    if (!object.frames.empty()) corners += static_cast<int64_t>(object.frames[0].triangles.size());
  }
  return static_cast<double>(corners / kCorners);
}

void GETFACE3D(double slot, double frame, double face, NumberArray& corners) {
  // The array is dimensioned before any check, so every early return still leaves a 3 x 9 array.
  corners.Dim(kCorners, kCornerValues);
  const int32_t n = ToInt32(slot);
  const int32_t f = ToInt32(frame);
  if (gRuntime.scene == nullptr || !ValidSlot(n)) return;
  int64_t facesBefore = 0;
  for (const MeshObjectX& object : gRuntime.scene->slots[n].objects) {
    // An object without faces in the frame owns no face number, not even
    // one just below 0 (which is truncated to its face 0).
    const int64_t faces = FacesIn(object, f);
    if (faces == 0) continue;
    // face stays a double. Example: with objects of 2 and 3 faces and face 3.7, the test 2 > 3.7
    // fails; then 5 > 3.7 picks the second object with k = trunc(1.7) = 1, which gives its corners
    // 3 to 5.
    if (static_cast<double>(facesBefore + faces) > face) {
      const double k = std::trunc(face - static_cast<double>(facesBefore));
      // A negative or NaN offset fails this test and leaves the array as dimensioned.
      if (!(k >= 0.0)) return;
      const size_t first = static_cast<size_t>(k) * kCorners;
      for (int32_t row = 0; row < kCorners; ++row) WriteCorner(corners, row, object.frames[f].triangles[first + row]);
      return;
    }
    facesBefore += faces;
  }
}
