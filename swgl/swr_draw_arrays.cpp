// SwrDrawArrays: float vertices to a batch of 16.16 vertices with a
// triangle index list, drawn at once or recorded as the current list.
#include <algorithm>

#include "runtime/grow_array.h"
#include "swgl/fixed_point.h"
#include "swgl/swr_context.h"

namespace {

// These are the OpenGL values for triangles, triangle strip and triangle fan.
constexpr int32_t kModeTriangles = 4;
constexpr int32_t kModeStrip = 5;
constexpr int32_t kModeFan = 6;

void AppendTriangle(std::vector<int32_t>& indices, int32_t a, int32_t b, int32_t c) {
  GrowArrayReserve(indices, indices.size() + 3);
  indices.insert(indices.end(), {a, b, c});
}

// The triangle that vertex s completes in the given mode, if any.
void AppendTriangleEndingAt(std::vector<int32_t>& indices, int32_t mode, int32_t s) {
  // Vertices 0 and 1 cannot complete a triangle in any mode.
  if (s < 2) return;
  switch (mode) {
    case kModeTriangles:
      // Every third vertex closes a triangle. With 7 vertices this gives (0,1,2) and (3,4,5), and
      // vertex 6 is left unused.
      if (s % 3 == 2) AppendTriangle(indices, s - 2, s - 1, s);
      break;
    case kModeFan:
      // Each vertex from 2 on closes a triangle with vertex 0 and the vertex before it.
      AppendTriangle(indices, 0, s - 1, s);
      break;
    case kModeStrip: {
      // Every other strip triangle is flipped to keep one winding.
      const int32_t k = s - 2;
      if (k % 2 == 0) {
        AppendTriangle(indices, k, k + 1, k + 2);
      } else {
        // For example, s = 3 gives k = 1 and the triangle (2, 1, 3).
        AppendTriangle(indices, k + 1, k, k + 2);
      }
      break;
    }
    default:
      break;
  }
}

template <class T>
void CopyByGrowRule(std::vector<T>& target, const std::vector<T>& source) {
  GrowArrayReserve(target, source.size());
  target.assign(source.begin(), source.end());
}

}  // namespace

void SwrDrawArrays(int32_t mode, int32_t count, const float* data, int32_t hasZ, int32_t hasNormals,
                   int32_t hasTexcoords, int32_t hasColours, int32_t hasColourSlot) {
  // Static so its buffers keep their capacity across calls; it is refilled from scratch each time.
  static SwrBatch immediate;
  const int32_t vertexCount = std::max(count, 0);
  GrowArrayReserve(immediate.indices, 3 * static_cast<size_t>(vertexCount));
  GrowArrayReserve(immediate.vertices, static_cast<size_t>(vertexCount));
  immediate.indices.clear();
  // Starts from default vertices, so fields this call does not read, such as z without hasZ, keep
  // their default values.
  immediate.vertices.assign(static_cast<size_t>(vertexCount), BatchVertex{});
  immediate.hasNormals = hasNormals;
  immediate.hasColours = hasColours;
  immediate.hasTexcoords = hasTexcoords;

  const float* next = data;
  const auto read = [&next] { return FloatToFixed(*next++); };
  for (int32_t s = 0; s < vertexCount; ++s) {
    BatchVertex& vertex = immediate.vertices[s];
    vertex.x = read();
    vertex.y = read();
    if (hasZ != 0) vertex.z = read();
    if (hasNormals != 0) {
      vertex.nx = read();
      vertex.ny = read();
      if (hasZ != 0) vertex.nz = read();
    }
    // The two texture floats are read even when unused, so they stay in the stride. With z,
    // normals and colours, a vertex takes 3 + 3 + 2 + 4 = 12 floats.
    const int32_t u = read();
    const int32_t v = read();
    if (hasTexcoords != 0) {
      vertex.u = u;
      vertex.v = v;
    }
    if (hasColours != 0) {
      vertex.r = read();
      vertex.g = read();
      vertex.b = read();
      ++next;  // alpha
    } else {
      vertex.r = vertex.g = vertex.b = kFxOne;
      if (hasColourSlot != 0) next += 4;
    }
    AppendTriangleEndingAt(immediate.indices, mode, s);
  }

  SwrContext& context = gSwrContext;
  if (context.currentList == -1) {
    immediate.Flush();
    return;
  }
  // Any other negative or out-of-range list number leads to nothing being stored or drawn.
  if (context.currentList < 0 || static_cast<size_t>(context.currentList) >= context.lists.size()) return;
  SwrBatch& list = context.lists[context.currentList];
  // assign replaces the list's contents, so a list keeps only its last recorded draw.
  CopyByGrowRule(list.vertices, immediate.vertices);
  CopyByGrowRule(list.indices, immediate.indices);
  list.hasNormals = immediate.hasNormals;
  list.hasColours = immediate.hasColours;
  list.hasTexcoords = immediate.hasTexcoords;
}
