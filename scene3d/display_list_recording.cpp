#include "scene3d/display_list_recording.h"

#include <algorithm>

#include "scene3d/display_list_pool.h"
#include "swgl/swr_context.h"

namespace {

constexpr int kFloatsPerCorner = 12;  // x y z, normal, u v, r g b a
constexpr int kSeparateTriangles = 4;

// Numbers beyond the GL's list table (which setting the GL up again
// empties) are dropped.
void DropListsTheGlLost(std::vector<int32_t>& lists) {
  const auto lost = [](int32_t n) { return n < 0 || static_cast<size_t>(n) >= gSwrContext.lists.size(); };
  lists.erase(std::remove_if(lists.begin(), lists.end(), lost), lists.end());
}

// Exactly count list numbers: surplus ones given back, missing ones taken
// from the given-back numbers first, else made new.
void ResizeDisplayLists(std::vector<int32_t>& lists, size_t count) {
  DropListsTheGlLost(lists);
  GiveBackDisplayLists(lists, count);
  TakeBackDisplayLists(lists, count, gSwrContext.lists.size());
  if (lists.size() == count) return;
  // Room first, in the mesh and in the pool, so that no list the GL makes
  // is lost to a failed append and giving the lists back never allocates.
  lists.reserve(count);
  const int32_t missing = static_cast<int32_t>(count - lists.size());
  ReserveDisplayListRoom(gSwrContext.lists.size() + static_cast<size_t>(missing));
  const int32_t first = SwrGenLists(missing);
  for (int32_t i = 0; i < missing; ++i) lists.push_back(first + i);
  NoteDisplayListTable(gSwrContext.lists.size());
}

bool HasColour(const std::vector<MeshVertex>& corners) {
  for (const MeshVertex& corner : corners) {
    if (corner.red != 1.0f || corner.green != 1.0f || corner.blue != 1.0f) return true;
  }
  return false;
}

void WriteCorner(const MeshVertex& corner, float* out) {
  const float values[kFloatsPerCorner] = {corner.position[0], corner.position[1], corner.position[2],
                                          corner.normal[0],   corner.normal[1],   corner.normal[2],
                                          corner.u,           corner.v,           corner.red,
                                          corner.green,       corner.blue,        1.0f};
  std::copy(values, values + kFloatsPerCorner, out);
}

// Records into one list while it lives; the list is ended however the
// recording ends, so that a failure part-way leaves the GL drawing at once.
class ListRecording {
 public:
  explicit ListRecording(int32_t list) { SwrNewList(list); }
  ~ListRecording() { SwrEndList(); }
  ListRecording(const ListRecording&) = delete;
  ListRecording& operator=(const ListRecording&) = delete;
};

}  // namespace

void RecordDisplayLists(MeshObject& mesh) {
  ResizeDisplayLists(mesh.displayLists, mesh.frames.size());
  // One buffer for every frame, sized by the frame with the most corners.
  size_t mostCorners = 0;
  for (const MeshFrame& frame : mesh.frames) mostCorners = std::max(mostCorners, frame.triangles.size());
  std::vector<float> buffer(mostCorners * kFloatsPerCorner);
  for (size_t f = 0; f < mesh.frames.size(); ++f) {
    const std::vector<MeshVertex>& corners = mesh.frames[f].triangles;
    for (size_t i = 0; i < corners.size(); ++i) WriteCorner(corners[i], &buffer[i * kFloatsPerCorner]);
    const ListRecording recording(mesh.displayLists[f]);
    SwrDrawArrays(kSeparateTriangles, static_cast<int32_t>(corners.size()), buffer.data(), 1, 1, 1,
                  HasColour(corners) ? 1 : 0, 1);
  }
}
