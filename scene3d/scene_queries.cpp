// The scene's queries: an upright box, a sphere, a ray and a cone against
// the triangles of one animation frame of a slot's objects, placed by the
// current transform level. Rather than moving every triangle, a query takes
// its own shape into the object's frame with the inverse of the level's
// matrix (which undoes a rotation and a translation, not a scale).
#include <cmath>
#include <vector>

#include "scene3d/collision_geometry.h"
#include "scene3d/degrees.h"
#include "scene3d/velloris3d.h"

namespace {

// The current level's placement undone.
class ObjectFrame {
 public:
  explicit ObjectFrame(const Matrix4& placement) : inverse_(placement) { inverse_.InvertRigid(); }

  Vec3 Point(const Vec3& p) const {
    float point[3] = {p.x, p.y, p.z};
    inverse_.TransformPoint(point);
    return {point[0], point[1], point[2]};
  }
  // A vector that starts at p.
  Vec3 Vector(const Vec3& p, const Vec3& v) const { return Point(p + v) - Point(p); }

 private:
  Matrix4 inverse_;
};

// The frame of the object that a query looks at: null when the frame does
// not exist (a negative number included) or holds no triangle.
const MeshFrame* FrameWithTriangles(const MeshObjectX& object, int32_t frame) {
  if (static_cast<uint32_t>(frame) >= object.frames.size()) return nullptr;
  const MeshFrame& found = object.frames[static_cast<uint32_t>(frame)];
  return found.triangles.size() > 2 ? &found : nullptr;
}

Vec3 Position(const MeshVertex& vertex) { return {vertex.position[0], vertex.position[1], vertex.position[2]}; }
Vec3 Centre(const MeshFrame& frame) { return {frame.centre[0], frame.centre[1], frame.centre[2]}; }
float SquaredDistance(const Vec3& a, const Vec3& b) { return Dot(a - b, a - b); }

// Hands each triangle of the frame, in order, to visit as nine floats until
// visit answers true; true when one did.
template <typename Visit>
bool AnyTriangle(const MeshFrame& frame, Visit visit) {
  const std::vector<MeshVertex>& corners = frame.triangles;
  for (size_t first = 0; first + 2 < corners.size(); first += 3) {
    float triangle[9];
    for (int k = 0; k < 3; ++k) {
      for (int axis = 0; axis < 3; ++axis) triangle[3 * k + axis] = corners[first + k].position[axis];
    }
    if (visit(triangle)) return true;
  }
  return false;
}

// The ray's answer: the nearest hit ahead of the origin, else the nearest
// behind it (negative), else 0.
class NearestHits {
 public:
  void Add(float t) {
    if (t > 0.0f && (ahead_ == 0.0f || ahead_ > t)) ahead_ = t;
    if (t < 0.0f && (behind_ == 0.0f || behind_ < t)) behind_ = t;
  }
  float Answer() const { return ahead_ != 0.0f ? ahead_ : behind_; }

 private:
  float ahead_ = 0.0f;
  float behind_ = 0.0f;
};

// Asks the slot's objects in order until one answers true; true when one
// did. A slot number outside the table has no objects.
template <typename AskMesh>
bool AnyObjectOfSlot(const Velloris3D& scene, int32_t slot, AskMesh askMesh) {
  if (!ValidSlot(slot)) return false;
  for (const MeshObjectX& object : scene.slots[slot].objects) {
    if (askMesh(object)) return true;
  }
  return false;
}

// The current level's matrix, composed first.
ObjectFrame CurrentObjectFrame(Velloris3D& scene) {
  scene.ComposeLevel();
  return ObjectFrame(scene.CurrentLevel().composed);
}

}  // namespace

int Velloris3D::BoxHitsMesh(const MeshObjectX& object, int32_t frame, const Vec3& m, const Vec3& a, const Vec3& b,
                            const Vec3& k) {
  const MeshFrame* found = FrameWithTriangles(object, frame);
  if (found == nullptr) return 0;
  const ObjectFrame place = CurrentObjectFrame(*this);
  const Vec3 centre = place.Point(m);
  const float reach = Length(a + b + k) + found->radius;
  if (reach * reach < SquaredDistance(centre, Centre(*found))) return 0;
  const Vec3 axisA = place.Vector(m, a);
  const Vec3 axisB = place.Vector(m, b);
  const Vec3 axisK = place.Vector(m, k);
  const bool hit = AnyTriangle(*found, [&](const float* t) {
    return BoxOverlapsTriangle(centre, axisA, axisB, axisK, TriangleCorner(t, 0), TriangleCorner(t, 1),
                               TriangleCorner(t, 2)) == 1;
  });
  return hit ? 1 : 0;
}

int Velloris3D::BoxHitsObject(int32_t slot, int32_t frame, const Vec3& m, const Vec3& a, const Vec3& b,
                              const Vec3& k) {
  const bool hit =
      AnyObjectOfSlot(*this, slot, [&](const MeshObjectX& object) { return BoxHitsMesh(object, frame, m, a, b, k) == 1; });
  return hit ? 1 : 0;
}

int Velloris3D::SphereHitsMesh(const MeshObjectX& object, int32_t frame, float radius, float x, float y, float z) {
  // A negative or NaN radius would pass the quick accept below.
  if (!(radius >= 0.0f)) return 0;
  const MeshFrame* found = FrameWithTriangles(object, frame);
  if (found == nullptr) return 0;
  const Vec3 centre = CurrentObjectFrame(*this).Point({x, y, z});
  const float reach = radius + found->radius;
  if (reach * reach < SquaredDistance(centre, Centre(*found))) return 0;
  if (radius * radius >= SquaredDistance(centre, Position(found->triangles[0]))) return 1;
  const bool hit =
      AnyTriangle(*found, [&](const float* t) { return SphereTouchesPolygon(t, centre, 3, radius) == 1; });
  return hit ? 1 : 0;
}

int Velloris3D::SphereHitsObject(int32_t slot, int32_t frame, float radius, float x, float y, float z) {
  const bool hit = AnyObjectOfSlot(
      *this, slot, [&](const MeshObjectX& object) { return SphereHitsMesh(object, frame, radius, x, y, z) == 1; });
  return hit ? 1 : 0;
}

float Velloris3D::RayDistanceToMesh(const MeshObjectX& object, int32_t frame, const Vec3& origin,
                                    const Vec3& direction) {
  const MeshFrame* found = FrameWithTriangles(object, frame);
  if (found == nullptr) return 0.0f;
  const ObjectFrame place = CurrentObjectFrame(*this);
  // With a unit direction the line positions are distances.
  const Vec3 start = place.Point(origin);
  const Vec3 end = place.Point(origin + GuardedNormalise(direction));
  NearestHits hits;
  AnyTriangle(*found, [&](const float* t) {
    hits.Add(SegmentHitsTriangle(t, start, end));
    return false;
  });
  return hits.Answer();
}

float Velloris3D::RayDistanceToObject(int32_t slot, int32_t frame, float ox, float oy, float oz, float dx, float dy,
                                      float dz) {
  NearestHits hits;
  AnyObjectOfSlot(*this, slot, [&](const MeshObjectX& object) {
    hits.Add(RayDistanceToMesh(object, frame, {ox, oy, oz}, {dx, dy, dz}));
    return false;
  });
  return hits.Answer();
}

float Velloris3D::ConeHitsMesh(const MeshObjectX& object, int32_t frame, const Vec3& apex, const Vec3& direction,
                               float halfAngle) {
  const MeshFrame* found = FrameWithTriangles(object, frame);
  if (found == nullptr) return 0.0f;
  const float cosHalfAngle = std::cos(halfAngle * kRadiansPerDegree);
  const ObjectFrame place = CurrentObjectFrame(*this);
  const Vec3 localApex = place.Point(apex);
  const Vec3 localAxis = place.Vector(apex, GuardedNormalise(direction));
  const bool hit = AnyTriangle(
      *found, [&](const float* t) { return ConeOverlapsTriangle(localAxis, localApex, cosHalfAngle, t) == 1; });
  return hit ? 1.0f : 0.0f;
}

float Velloris3D::ConeHitsObject(int32_t slot, int32_t frame, float ax, float ay, float az, float dx, float dy,
                                 float dz, float halfAngle) {
  const bool hit = AnyObjectOfSlot(*this, slot, [&](const MeshObjectX& object) {
    return ConeHitsMesh(object, frame, {ax, ay, az}, {dx, dy, dz}, halfAngle) == 1.0f;
  });
  return hit ? 1.0f : 0.0f;
}
