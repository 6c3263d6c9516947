// The triangle tests: a box by separating axes, a line through two points,
// and a cone.
#include <algorithm>
#include <cmath>

#include "scene3d/collision_geometry.h"

namespace {

// True when the axis separates the box from the triangle. An axis that is
// the zero vector never does.
bool AxisSeparates(const Vec3& axis, const Vec3& m, const Vec3& a, const Vec3& b, const Vec3& k, const Vec3& v0,
                   const Vec3& v1, const Vec3& v2) {
  const float radius = std::fabs(Dot(axis, a)) + std::fabs(Dot(axis, b)) + std::fabs(Dot(axis, k));
  const float centre = Dot(axis, m);
  const float p0 = Dot(axis, v0);
  const float p1 = Dot(axis, v1);
  const float p2 = Dot(axis, v2);
  return std::max({p0, p1, p2}) < centre - radius || std::min({p0, p1, p2}) > centre + radius;
}

// One end of a cone-test edge: the vertex's offset from the apex, its
// projection on the axis, its inside value and whether it lies on the
// cone's side of the apex but outside the cone.
struct ConeVertex {
  Vec3 offset;
  float along;
  float inside;
  bool marked;
};

// An edge against the cone's surface, for an edge with a marked end.
bool ConeMeetsEdge(const ConeVertex& s, const ConeVertex& t, const Vec3& edge, float cs) {
  const float ae = t.along - s.along;
  const float c2 = ae * ae - cs * Dot(edge, edge);
  if (!(c2 < 0.0f)) return false;
  const float c1 = s.along * ae - cs * Dot(s.offset, edge);
  if (!s.marked) {
    if (!(c1 <= -c2 && s.along * c2 <= ae * c1)) return false;
    const float c0 = s.along * s.along - cs * Dot(s.offset, s.offset);
    return c1 * c1 >= c2 * c0;
  }
  if (!t.marked) return c1 >= 0.0f && s.along * c2 <= ae * c1 && c1 * c1 >= s.inside * c2;
  return c1 >= 0.0f && c1 <= -c2 && c1 * c1 >= s.inside * c2;
}

}  // namespace

int BoxOverlapsTriangle(const Vec3& m, const Vec3& a, const Vec3& b, const Vec3& k, const Vec3& v0,
                        const Vec3& v1, const Vec3& v2) {
  // No comparison with a NaN ever separates, so such a box would meet
  // everything.
  if (HasNan(m) || HasNan(a) || HasNan(b) || HasNan(k)) return 0;
  const Vec3 e0 = v1 - v0;
  const Vec3 e1 = v2 - v1;
  const Vec3 e2 = v0 - v2;
  const Vec3 axes[13] = {a,           b,           k,           Cross(e0, v2 - v0), Cross(a, e0),
                         Cross(a, e1), Cross(a, e2), Cross(b, e0), Cross(b, e1),      Cross(b, e2),
                         Cross(k, e0), Cross(k, e1), Cross(k, e2)};
  for (const Vec3& axis : axes) {
    if (AxisSeparates(axis, m, a, b, k, v0, v1, v2)) return 0;
  }
  return 1;
}

float SegmentHitsTriangle(const float* triangle, const Vec3& p0, const Vec3& p1) {
  const Vec3 v0 = TriangleCorner(triangle, 0);
  const Vec3 u = TriangleCorner(triangle, 1) - v0;
  const Vec3 v = TriangleCorner(triangle, 2) - v0;
  const Vec3 n = Cross(u, v);
  if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f) return 0.0f;
  const Vec3 d = p1 - p0;
  const float b = Dot(n, d);
  if (b == 0.0f) return 0.0f;
  const float r = -Dot(n, p0 - v0) / b;
  const Vec3 w = (p0 + d * r) - v0;
  const float uu = Dot(u, u);
  const float uv = Dot(u, v);
  const float vv = Dot(v, v);
  const float wu = Dot(w, u);
  const float wv = Dot(w, v);
  // A sliver triangle's determinant can round to 0; the NaN it would give
  // passes every comparison below.
  const float det = uv * uv - uu * vv;
  if (det == 0.0f) return 0.0f;
  const float s = (uv * wv - vv * wu) / det;
  if (!std::isfinite(s) || s < 0.0f || s > 1.0f) return 0.0f;
  const float t = (uv * wu - uu * wv) / det;
  if (!std::isfinite(t) || t < 0.0f || s + t > 1.0f) return 0.0f;
  return r;
}

int ConeOverlapsTriangle(const Vec3& axis, const Vec3& apex, float cosHalfAngle, const float* triangle) {
  const float cs = cosHalfAngle * cosHalfAngle;
  const Vec3 e0 = TriangleCorner(triangle, 1) - TriangleCorner(triangle, 0);
  const Vec3 e1 = TriangleCorner(triangle, 2) - TriangleCorner(triangle, 0);
  ConeVertex vertices[3];
  vertices[0].offset = TriangleCorner(triangle, 0) - apex;
  vertices[1].offset = vertices[0].offset + e0;
  vertices[2].offset = vertices[0].offset + e1;
  for (ConeVertex& vertex : vertices) {
    vertex.along = Dot(axis, vertex.offset);
    vertex.inside = 0.0f;
    vertex.marked = false;
    if (vertex.along >= 0.0f) {
      vertex.inside = vertex.along * vertex.along - cs * Dot(vertex.offset, vertex.offset);
      if (vertex.inside >= 0.0f) return 1;
      vertex.marked = true;
    }
  }
  const ConeVertex& c0 = vertices[0];
  const ConeVertex& c1 = vertices[1];
  const ConeVertex& c2 = vertices[2];
  if (!c0.marked && !c1.marked && !c2.marked) return 0;
  if ((c0.marked || c1.marked) && ConeMeetsEdge(c0, c1, e0, cs)) return 1;
  if ((c0.marked || c2.marked) && ConeMeetsEdge(c0, c2, e1, cs)) return 1;
  if ((c1.marked || c2.marked) && ConeMeetsEdge(c1, c2, e1 - e0, cs)) return 1;

  // The interior: does the axis meet the triangle? It meets the plane at
  // apex + (nD / nA) * axis. Only one meeting point, in front of the apex,
  // can be a hit: not one behind it, and none when the axis runs parallel
  // to the plane or the triangle has no plane.
  const Vec3 n = Cross(e0, e1);
  const float nA = Dot(n, axis);
  const float nD = Dot(n, c0.offset);
  if (!((nA > 0.0f && nD >= 0.0f) || (nA < 0.0f && nD <= 0.0f))) return 0;
  const Vec3 u = axis * nD - c0.offset * nA;
  const Vec3 w = Cross(n, u);
  const float w0 = Dot(e0, w);
  const float nn = Dot(n, n);
  bool inside = false;
  if (nA < 0.0f) {
    if (w0 >= 0.0f) {
      const float w1 = Dot(e1, w);
      if (w1 <= 0.0f) inside = !(w1 - w0 < nA * nn);
    }
  } else if (w0 <= 0.0f) {
    const float w1 = Dot(e1, w);
    if (w1 >= 0.0f) inside = !(w1 - w0 > nA * nn);
  }
  return inside ? 1 : 0;
}
