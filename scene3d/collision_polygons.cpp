// The plane and polygon tests: plane side, point in polygon, a segment
// crossing a polygon, the line-plane point, the nearest point of a segment,
// and spheres against a triangle and against a polygon's edges.
#include <algorithm>
#include <cmath>

#include "scene3d/collision_geometry.h"

namespace {

// Products of two lengths up to this (compared in double) are too small
// for an angle; segments shorter than it are points.
constexpr double kProductTolerance = 1e-8;
// The f32 nearest to 0.99 * 2 * pi: the angle sum from which a point is
// inside.
constexpr float kInsideAngleSum = 6.2203536f;

float GuardedLength(const Vec3& v) {
  const float squared = Dot(v, v);
  return static_cast<double>(squared) > kLengthTolerance ? std::sqrt(squared) : 0.0f;
}

float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  Vec3 nearest;
  ClosestPointOnSegment(nearest, a, b, p);
  return Length(p - nearest);
}

Vec3 PlaneNormal(const Vec3& v0, const Vec3& v1, const Vec3& v2) { return GuardedNormalise(Cross(v2 - v0, v1 - v0)); }

}  // namespace

int ClassifyPointPlane(const Vec3& p, const Vec3& n, const Vec3& q, float tolerance, float& distance) {
  const float d = Dot(n, p) - Dot(n, q);
  distance = d;
  if (std::fabs(d) < tolerance) return 1;
  return d > tolerance ? 2 : 0;
}

int PointInPolygon(const Vec3& p, const Vec3* polygon, int n) {
  if (n < 1) return 0;
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) {
    const Vec3 a = polygon[i] - p;
    const Vec3 b = polygon[(i + 1) % n] - p;
    const float lengths = GuardedLength(a) * GuardedLength(b);
    if (static_cast<double>(lengths) <= kProductTolerance) continue;
    // Rounding can push the cosine of a straight angle (p on an edge) just
    // past -1, where the arc cosine has no value; a NaN stays NaN.
    const float cosine = std::clamp(Dot(a, b) / lengths, -1.0f, 1.0f);
    sum += std::acos(cosine);
  }
  return sum >= kInsideAngleSum ? 1 : 0;
}

int SegmentHitsPolygon(const Vec3* polygon, const Vec3& p0, const Vec3& p1, int n) {
  // Fewer than three vertices give no plane.
  if (n < 3) return 0;
  const Vec3 normal = PlaneNormal(polygon[0], polygon[1], polygon[2]);
  const float offset = -Dot(polygon[0], normal);
  const float d0 = Dot(p0, normal) + offset;
  const float d1 = Dot(p1, normal) + offset;
  if (!(d0 * d1 < 0.0f)) return 0;
  Vec3 crossing;
  LinePlanePoint(crossing, normal, p0, p1, offset);
  return PointInPolygon(crossing, polygon, n);
}

void LinePlanePoint(Vec3& x, const Vec3& n, const Vec3& p0, const Vec3& p1, float d) {
  const Vec3 direction = GuardedNormalise(p1 - p0);
  const float distance = Dot(n, p0) + d;
  const float along = Dot(n, direction);
  x = along == 0.0f ? p0 : p0 + direction * (-distance / along);
}

void ClosestPointOnSegment(Vec3& q, const Vec3& a, const Vec3& b, const Vec3& p) {
  const Vec3 toPoint = p - a;
  const Vec3 edge = b - a;
  const Vec3 direction = GuardedNormalise(edge);
  const float length = Length(edge);
  if (static_cast<double>(length) < kProductTolerance) {
    q = a;
    return;
  }
  const float t = Dot(direction, toPoint);
  if (t <= 0.0f) {
    q = a;
  } else if (t >= length) {
    q = b;
  } else {
    q = a + direction * t;
  }
}

int SphereTouchesPolygon(const float* triangle, const Vec3& centre, int n, float radius) {
  const Vec3 corners[3] = {TriangleCorner(triangle, 0), TriangleCorner(triangle, 1), TriangleCorner(triangle, 2)};
  n = std::min(n, 3);
  const Vec3 normal = PlaneNormal(corners[0], corners[1], corners[2]);
  float distance = 0.0f;
  if (ClassifyPointPlane(centre, normal, corners[0], radius, distance) != 1) return 0;
  if (PointInPolygon(centre - normal * distance, corners, n) == 1) return 1;
  for (int i = 0; i < n; ++i) {
    if (radius > DistanceToSegment(centre, corners[i], corners[(i + 1) % n])) return 1;
  }
  return 0;
}

int SphereTouchesEdges(const Vec3& centre, const Vec3* polygon, int n, float radius) {
  for (int i = 0; i < n; ++i) {
    if (DistanceToSegment(centre, polygon[i], polygon[(i + 1) % n]) < radius) return 1;
  }
  return 0;
}
