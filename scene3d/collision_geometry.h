// Collision tests on plain single-precision geometry: the side of a plane a
// point lies on, a point inside a polygon, and boxes, segments, cones and
// spheres against triangles and polygons. They know nothing of the scene
// and keep nothing between calls; degenerate input is answered (no hit),
// never reported.
//
// A triangle given as nine floats is V0, V1, V2 in order. A polygon is n
// positions in order; its edges run from vertex i to vertex (i + 1) mod n
// and its plane is the plane of its first three vertices.
#pragma once

#include "scene3d/vec3.h"

// Corner k (0..2) of a triangle given as nine floats.
inline Vec3 TriangleCorner(const float* triangle, int k) {
  return {triangle[3 * k], triangle[3 * k + 1], triangle[3 * k + 2]};
}

// The side of the plane through q with normal n (any length) that p lies
// on: 1 when |d| < tolerance, else 2 in front (d > tolerance) or 0 behind,
// d being the signed distance (scaled by |n|), written to distance.
int ClassifyPointPlane(const Vec3& p, const Vec3& n, const Vec3& q, float tolerance, float& distance);

// 1 when p lies inside the polygon: the angles its edges subtend at p add
// up to (nearly) a full turn. A point on an edge is inside, a point on a
// vertex outside; n < 1 contains nothing.
int PointInPolygon(const Vec3& p, const Vec3* polygon, int n);

// The box m + s*a + t*b + u*k (s, t, u in -1..1) against a triangle by
// separating axes: 1 when they overlap or touch, 0 when an axis separates
// them or a box coordinate is not a number.
int BoxOverlapsTriangle(const Vec3& m, const Vec3& a, const Vec3& b, const Vec3& k, const Vec3& v0,
                        const Vec3& v1, const Vec3& v2);

// Where the line through p0 and p1 meets the triangle, as r in
// p0 + r * (p1 - p0): hits behind p0 (r < 0) and beyond p1 (r > 1) count;
// 0 means no hit (also for a hit exactly at p0).
float SegmentHitsTriangle(const float* triangle, const Vec3& p0, const Vec3& p1);

// The cone from apex along the unit axis, of half-angle alpha given as
// cos(alpha), against a triangle: 1 when they meet.
int ConeOverlapsTriangle(const Vec3& axis, const Vec3& apex, float cosHalfAngle, const float* triangle);

// 1 when the segment crosses the polygon's plane (one end on each side,
// neither on it) at a point inside the polygon.
int SegmentHitsPolygon(const Vec3* polygon, const Vec3& p0, const Vec3& p1, int n);

// The point where the line through p0 and p1 meets the plane n.x + d = 0;
// p0 for a line parallel to the plane.
void LinePlanePoint(Vec3& x, const Vec3& n, const Vec3& p0, const Vec3& p1, float d);

// The point of the segment from a to b nearest to p.
void ClosestPointOnSegment(Vec3& q, const Vec3& a, const Vec3& b, const Vec3& p);

// 1 when the sphere around centre with the radius meets the triangle (its
// face or an edge). n is the triangle's vertex count, 3; larger counts are
// taken as 3.
int SphereTouchesPolygon(const float* triangle, const Vec3& centre, int n, float radius);

// 1 when an edge of the polygon comes nearer to centre than the radius.
int SphereTouchesEdges(const Vec3& centre, const Vec3* polygon, int n, float radius);
