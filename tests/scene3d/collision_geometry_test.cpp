// The collision tests against tables of cases: hits, misses, touching and
// degenerate shapes. The expected answers were worked out by hand or with
// exact rational arithmetic (for the separating axes) and dense sampling
// (for the cone), away from the code under test.
#include "scene3d/collision_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Passed to the float-array tests as nine floats in a row. This relies on Vec3 being three packed
// floats, which the static_assert checks.
struct Triangle {
  Vec3 v0, v1, v2;
  const float* Floats() const { return &v0.x; }
};
static_assert(sizeof(Triangle) == 9 * sizeof(float), "a triangle is nine consecutive floats");

// Used to check that NaN inputs give no hit.
const float kNan = std::nanf("");

void ExpectPoint(const Vec3& actual, const Vec3& expected, const char* name) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << name;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << name;
  EXPECT_FLOAT_EQ(actual.z, expected.z) << name;
}

// Expected side codes: 0 behind, 1 on the plane, 2 in front. The distance is the dot product with
// the normal, unnormalised, so z = 0.3 with a normal of length 2 gives 0.6. Only |d| < 0.5 counts
// as on the plane. At exactly +0.5 or -0.5 the side is 0, and a zero normal puts every point on
// the plane.
TEST(CollisionGeometryTest, ClassifyPointPlaneUsesTheToleranceExclusively) {
  struct Case {
    const char* name;
    Vec3 p, n;
    int side;
    float distance;
  };
  const Case cases[] = {
      {"within the tolerance", {0, 0, 0.2f}, {0, 0, 1}, 1, 0.2f},
      {"in front", {0, 0, 0.7f}, {0, 0, 1}, 2, 0.7f},
      {"behind", {0, 0, -0.7f}, {0, 0, 1}, 0, -0.7f},
      {"exactly at the tolerance in front counts as behind", {0, 0, 0.5f}, {0, 0, 1}, 0, 0.5f},
      {"exactly at the tolerance behind", {0, 0, -0.5f}, {0, 0, 1}, 0, -0.5f},
      {"a longer normal scales the distance", {0, 0, 0.3f}, {0, 0, 2}, 2, 0.6f},
      {"a zero normal puts everything on the plane", {4, 5, 6}, {0, 0, 0}, 1, 0.0f},
  };
  for (const Case& c : cases) {
    // The -99 start shows that the distance is written in every case.
    float distance = -99.0f;
    EXPECT_EQ(ClassifyPointPlane(c.p, c.n, {0, 0, 0}, 0.5f, distance), c.side) << c.name;
    EXPECT_FLOAT_EQ(distance, c.distance) << c.name;
  }
}

TEST(CollisionGeometryTest, PointInPolygonBySumOfAngles) {
  const Vec3 square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  struct Case {
    const char* name;
    Vec3 p;
    int n;
    int inside;
  };
  // An edge point counts as inside, but a vertex does not. A lift of 0.06 above the plane still
  // passes, while 0.1 does not. Counts of zero or below, and NaN coordinates, give 0.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f, 0}, 4, 1},
      {"beside", {1.5f, 0.5f, 0}, 4, 0},
      {"on an edge", {0.5f, 0, 0}, 4, 1},
      {"on a vertex", {0, 0, 0}, 4, 0},
      {"slightly above the centre", {0.5f, 0.5f, 0.06f}, 4, 1},
      {"too far above the centre", {0.5f, 0.5f, 0.1f}, 4, 0},
      {"no vertices", {0.5f, 0.5f, 0}, 0, 0},
      {"negative count", {0.5f, 0.5f, 0}, -2, 0},
      {"not a number", {kNan, 0.5f, 0}, 4, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PointInPolygon(c.p, square, c.n), c.inside) << c.name;
}

TEST(CollisionGeometryTest, EdgePointStaysInsideWhenTheCosineRoundsPastMinusOne) {
  // At (1, 1, 0), the middle of the edge from the origin to (2, 2, 0), the
  // two edge vectors have length sqrtf(2), whose square rounds below 2:
  // the cosine of the straight angle comes out as -1.0000001.
  const Vec3 triangle[] = {{0, 0, 0}, {2, 2, 0}, {0, 4, 0}};
  EXPECT_EQ(PointInPolygon({1, 1, 0}, triangle, 3), 1);
  EXPECT_EQ(PointInPolygon({1, 2, 0}, triangle, 3), 1);
  // (2, 1, 0) lies on the far side of the edge from (0, 0) to (2, 2).
  EXPECT_EQ(PointInPolygon({2, 1, 0}, triangle, 3), 0);
}

TEST(CollisionGeometryTest, BoxAgainstTriangleBySeparatingAxes) {
  const Vec3 half[3] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}};
  struct Case {
    const char* name;
    Vec3 centre;
    Triangle triangle;
    int overlap;
  };
  // Half extents are given as three axis vectors. Each "only ... separates" case can be told apart
  // on one axis alone: a box face, the triangle's normal, or a box axis crossed with a triangle
  // edge. Touching counts as overlap. Triangles collapsed to a point or a line are still handled.
  const Case cases[] = {
      {"cuts through the box", {0, 0, 0}, {{-1, -1, 0.4f}, {1, -1, 0.4f}, {0, 1, 0.4f}}, 1},
      {"above the box (axis 3)", {0, 0, 0}, {{-1, -1, 0.6f}, {1, -1, 0.6f}, {0, 1, 0.6f}}, 0},
      {"touching the top face", {0, 0, 0}, {{-1, -1, 0.5f}, {1, -1, 0.5f}, {0, 1, 0.5f}}, 1},
      {"inside the box", {0, 0, 0}, {{-0.1f, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}}, 1},
      {"only the face normal separates", {0.4f, 0.4f, 0.4f}, {{3, 0, 0}, {0, 3, 0}, {0, 0, 3}}, 0},
      {"a corner touches the face", {0.5f, 0.5f, 0.5f}, {{3, 0, 0}, {0, 3, 0}, {0, 0, 3}}, 1},
      {"only A x e0 separates", {0, 0, 0}, {{-0.25f, 0.5f, 0.75f}, {0, 0.75f, -0.75f}, {-0.25f, 1, -1.5f}}, 0},
      {"only B x e1 separates", {0, 0, 0}, {{1, 0, 1.5f}, {1, -0.5f, 0}, {0.5f, 0, 0.75f}}, 0},
      {"only B x e2 separates", {0, 0, 0}, {{-0.5f, 0.5f, -0.75f}, {-1.5f, -0.5f, -1.5f}, {-1.25f, -1.25f, 0.75f}}, 0},
      {"only K x e0 separates", {0, 0, 0}, {{-0.75f, 0.75f, -1}, {-0.5f, -1.5f, 0.5f}, {-1.5f, 1.25f, 0}}, 0},
      {"only K x e1 separates", {0, 0, 0}, {{0, -1, 1}, {-0.75f, -0.5f, -0.25f}, {0.75f, -0.75f, 0.25f}}, 0},
      {"a point inside", {0, 0, 0}, {{0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f}}, 1},
      {"a point outside", {0, 0, 0}, {{2, 0, 0}, {2, 0, 0}, {2, 0, 0}}, 0},
      {"a line crossing the box", {0, 0, 0}, {{-2, 0.1f, 0}, {0, 0.1f, 0}, {2, 0.1f, 0}}, 1},
      {"a line beside the box", {0, 0, 0}, {{-2, 0.7f, 0}, {0, 0.7f, 0}, {2, 0.7f, 0}}, 0},
      {"a box moved onto a far triangle", {10, 10, 10}, {{9.9f, 10, 10}, {10.1f, 10, 10}, {10, 10.1f, 10}}, 1},
  };
  for (const Case& c : cases) {
    const Triangle& t = c.triangle;
    EXPECT_EQ(BoxOverlapsTriangle(c.centre, half[0], half[1], half[2], t.v0, t.v1, t.v2), c.overlap) << c.name;
  }
}

TEST(CollisionGeometryTest, BoxWithANanCoordinateMeetsNothing) {
  const Triangle t = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
  const Vec3 a = {0.5f, 0, 0};
  const Vec3 b = {0, 0.5f, 0};
  const Vec3 k = {0, 0, 0.5f};
  const Vec3 nanVector = {0, kNan, 0};
  // NaN in the centre or in any half-axis vector must give 0, even though the same box without NaN
  // meets the triangle.
  EXPECT_EQ(BoxOverlapsTriangle({0, 0, 0}, a, b, k, t.v0, t.v1, t.v2), 1);
  EXPECT_EQ(BoxOverlapsTriangle({kNan, 0, 0}, a, b, k, t.v0, t.v1, t.v2), 0);
  EXPECT_EQ(BoxOverlapsTriangle({0, 0, 0}, nanVector, b, k, t.v0, t.v1, t.v2), 0);
  EXPECT_EQ(BoxOverlapsTriangle({0, 0, 0}, a, nanVector, k, t.v0, t.v1, t.v2), 0);
  EXPECT_EQ(BoxOverlapsTriangle({0, 0, 0}, a, b, nanVector, t.v0, t.v1, t.v2), 0);
}

TEST(CollisionGeometryTest, SegmentAgainstTriangleAnswersThePositionAlongTheLine) {
  const Triangle unit = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  struct Case {
    const char* name;
    Triangle triangle;
    Vec3 p0, p1;
    float r;
  };
  // r is the hit's position along p0 to p1, so 1 is at p1, 2 is beyond it and -1 is behind p0. For
  // the slanted line, z reaches 0 at r = 2, at (0.5, 0.25, 0), inside the triangle. 0 means no
  // hit, so a hit exactly at p0 reads as none.
  const Case cases[] = {
      {"hit at the second point", unit, {0.2f, 0.2f, 1}, {0.2f, 0.2f, 0}, 1.0f},
      {"hit beyond the second point", unit, {0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.5f}, 2.0f},
      {"hit behind the first point", unit, {0.2f, 0.2f, -1}, {0.2f, 0.2f, -2}, -1.0f},
      {"slanted line", unit, {0, 0, 4}, {0.25f, 0.125f, 2}, 2.0f},
      {"parallel to the plane", unit, {0, 0, 1}, {1, 0, 1}, 0.0f},
      {"beside the triangle", unit, {0.8f, 0.8f, 1}, {0.8f, 0.8f, 0}, 0.0f},
      {"through a vertex", unit, {1, 0, 2}, {1, 0, 1}, 2.0f},
      {"through the middle of the long edge", unit, {0.5f, 0.5f, 1}, {0.5f, 0.5f, 0}, 1.0f},
      {"just past the long edge", unit, {0.5f, 0.5625f, 1}, {0.5f, 0.5625f, 0}, 0.0f},
      {"hit exactly at the first point reads as none", unit, {0.2f, 0.2f, 0}, {0.2f, 0.2f, 1}, 0.0f},
      {"zero-length segment", unit, {0.2f, 0.2f, 1}, {0.2f, 0.2f, 1}, 0.0f},
      {"collinear triangle", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0.5f, 0, 1}, {0.5f, 0, 0}, 0.0f},
      {"point triangle", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 1}, {0, 0, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    // Exact float comparison works because every expected r is exactly representable.
    EXPECT_EQ(SegmentHitsTriangle(c.triangle.Floats(), c.p0, c.p1), c.r) << c.name;
  }
}

TEST(CollisionGeometryTest, SliverTriangleWhoseDeterminantRoundsToZeroIsNoHit) {
  // u = (1, 0, 0), v = (1, 1e-4, 0): the normal is not zero, but
  // uv * uv - uu * vv rounds to 0. The line through (50, 0, 0) lies far
  // outside the triangle; both barycentric values come out as 0 / 0.
  const Triangle sliver = {{0, 0, 0}, {1, 0, 0}, {1, 1e-4f, 0}};
  EXPECT_EQ(SegmentHitsTriangle(sliver.Floats(), {50, 0, 1}, {50, 0, -1}), 0.0f);
  // The same triangle made wide enough still answers its hits.
  const Triangle wide = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  // The plane z = 0 is halfway between z = 1 and z = -1, so r = 0.5. The point (0.75, 0.25) has y
  // <= x, inside this triangle.
  EXPECT_EQ(SegmentHitsTriangle(wide.Floats(), {0.75f, 0.25f, 1}, {0.75f, 0.25f, -1}), 0.5f);
}

TEST(CollisionGeometryTest, ConeAgainstTriangle) {
  // Apex at the origin, axis +z, half-angle 30 degrees. The nearest angle
  // to the axis of each triangle's points in front of the apex is noted.
  const float cos30 = std::cos(30.0f * 0.017453292f);
  struct Case {
    const char* name;
    Triangle triangle;
    int meets;
  };
  const Case cases[] = {
      {"axis through the interior, vertices outside (0 deg)", {{-10, -10, 5}, {10, -10, 5}, {0, 10, 5}}, 1},
      {"beside the cone (63 deg)", {{10, 0, 5}, {12, 0, 5}, {11, 2, 5}}, 0},
      {"a vertex inside (0 deg)", {{0, 0, 5}, {12, 0, 5}, {11, 2, 5}}, 1},
      {"behind the apex", {{-10, -10, -5}, {10, -10, -5}, {0, 10, -5}}, 0},
      {"an edge crosses the cone (0 deg)", {{-10, 0, 5}, {10, 0, 5}, {10, 20, 5}}, 1},
      {"a vertex at the apex (touching)", {{0, 0, 0}, {10, 0, 0}, {10, 10, -3}}, 1},
      {"a point inside (11 deg)", {{0, 1, 5}, {0, 1, 5}, {0, 1, 5}}, 1},
      {"a line crossing the axis (0 deg)", {{-10, 0, 5}, {10, 0, 5}, {20, 0, 5}}, 1},
      {"beside the axis, reaching behind the apex (63 deg)", {{-10, 4, 2}, {10, 4, 2}, {0, 4, -40}}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConeOverlapsTriangle({0, 0, 1}, {0, 0, 0}, cos30, c.triangle.Floats()), c.meets) << c.name;
  }
}

TEST(CollisionGeometryTest, ConeInteriorCountsOnlyOneMeetingPointInFrontOfTheApex) {
  // The axis line meets this triangle's plane at z = -9.5, behind the
  // apex; its nearest point in front of the apex is 84 degrees off the
  // axis.
  const float cos30 = std::cos(30.0f * 0.017453292f);
  const Triangle behind = {{10, 0, 1}, {-10, 0, -20}, {10, 5, 1}};
  EXPECT_EQ(ConeOverlapsTriangle({0, 0, 1}, {0, 0, 0}, cos30, behind.Floats()), 0);
  // Turned about the axis so that the axis meets it in front: a hit.
  const Triangle ahead = {{-10, 0, 20}, {10, 0, -1}, {-10, 5, 20}};
  EXPECT_EQ(ConeOverlapsTriangle({0, 0, 1}, {0, 0, 0}, cos30, ahead.Floats()), 1);
  // No single meeting point: a triangle collapsed onto a line or a point,
  // and one in a plane that holds the axis, all beside the cone (at least
  // 55 degrees off the axis).
  const Triangle collapsedToALine = {{10, 0, 5}, {12, 0, 5}, {11, 0, 5}};
  const Triangle collapsedToAPoint = {{10, 0, 5}, {10, 0, 5}, {10, 0, 5}};
  const Triangle inAPlaneHoldingTheAxis = {{10, 0, 5}, {12, 0, 5}, {11, 0, 7}};
  for (const Triangle& t : {collapsedToALine, collapsedToAPoint, inAPlaneHoldingTheAxis}) {
    EXPECT_EQ(ConeOverlapsTriangle({0, 0, 1}, {0, 0, 0}, cos30, t.Floats()), 0);
  }
}

TEST(CollisionGeometryTest, SegmentAgainstPolygonMustCrossThePlane) {
  const Vec3 triangle[] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
  const Vec3 square[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  struct Case {
    const char* name;
    const Vec3* polygon;
    int n;
    Vec3 p0, p1;
    int hit;
  };
  const Case cases[] = {
      {"through the triangle", triangle, 3, {0.5f, 0.5f, 1}, {0.5f, 0.5f, -1}, 1},
      {"beside the triangle", triangle, 3, {1.5f, 1.5f, 1}, {1.5f, 1.5f, -1}, 0},
      {"through the square's fourth corner region", square, 4, {1.5f, 1.5f, 1}, {1.5f, 1.5f, -1}, 1},
      {"ending on the plane", triangle, 3, {0.5f, 0.5f, 1}, {0.5f, 0.5f, 0}, 0},
      {"not reaching the plane", triangle, 3, {0.5f, 0.5f, 2}, {0.5f, 0.5f, 1}, 0},
      {"slanted through", triangle, 3, {0, 0, 1}, {1, 1, -1}, 1},
      {"two vertices have no plane", triangle, 2, {0.5f, 0.5f, 1}, {0.5f, 0.5f, -1}, 0},
  };
  // The segment must reach strictly across the plane, so ending on it gives no hit. Two vertices
  // define no plane. Unlike the sphere tests, the count comes last.
  for (const Case& c : cases) EXPECT_EQ(SegmentHitsPolygon(c.polygon, c.p0, c.p1, c.n), c.hit) << c.name;
}

TEST(CollisionGeometryTest, LinePlanePointAndNearestPointOfASegment) {
  Vec3 x;
  // The plane satisfies n·x + d = 0, so normal (0, 0, 1) with -1 is z = 1. The line through z = 5
  // and z = 3 meets it at (1, 1, 1).
  LinePlanePoint(x, {0, 0, 1}, {1, 1, 5}, {1, 1, 3}, -1);
  ExpectPoint(x, {1, 1, 1}, "line across the plane");
  // A line parallel to the plane is expected to leave its first point in x.
  LinePlanePoint(x, {0, 0, 1}, {1, 1, 5}, {3, 1, 5}, -1);
  ExpectPoint(x, {1, 1, 5}, "line parallel to the plane");

  struct Case {
    const char* name;
    Vec3 a, b, p, nearest;
  };
  // The nearest point is clamped to the segment's ends, and a zero-length segment gives its single
  // point.
  const Case cases[] = {
      {"above the middle", {0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 0, 0}},
      {"before the start", {0, 0, 0}, {2, 0, 0}, {-1, 1, 0}, {0, 0, 0}},
      {"past the end", {0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {2, 0, 0}},
      {"on the segment", {0, 0, 0}, {2, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 0}},
      {"a point segment", {1, 2, 3}, {1, 2, 3}, {5, 5, 5}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    Vec3 q;
    ClosestPointOnSegment(q, c.a, c.b, c.p);
    ExpectPoint(q, c.nearest, c.name);
  }
}

TEST(CollisionGeometryTest, SphereAgainstTriangleThroughFaceOrEdge) {
  const Triangle t = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
  struct Case {
    const char* name;
    Vec3 centre;
    float radius;
    int touches;
  };
  // The sphere touches when it is strictly closer than the radius to the face, inside the
  // triangle, or to an edge. Exactly the radius away does not count. A vertex within reach counts
  // through its edges. A negative or NaN radius never touches.
  const Case cases[] = {
      {"through the face", {0.5f, 0.5f, 0.3f}, 0.5f, 1},
      {"through the edge on y = 0", {1, -0.3f, 0}, 0.5f, 1},
      {"through the edge, above the plane", {1, -0.3f, 0.2f}, 0.5f, 1},
      {"beside the edge", {1, -0.6f, 0}, 0.5f, 0},
      {"exactly the radius from the plane", {0.5f, 0.5f, 0.5f}, 0.5f, 0},
      {"further from the plane", {0.5f, 0.5f, 0.7f}, 0.5f, 0},
      {"exactly the radius from the edge", {1, -0.5f, 0}, 0.5f, 0},
      {"a vertex within reach", {-0.25f, -0.25f, 0}, 0.5f, 1},
      {"negative radius", {0.5f, 0.5f, 0}, -1.0f, 0},
      {"radius not a number", {0.5f, 0.5f, 0}, kNan, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SphereTouchesPolygon(t.Floats(), c.centre, 3, c.radius), c.touches) << c.name;

  // A triangle collapsed onto a segment has no plane; only its edges count.
  const Triangle line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  EXPECT_EQ(SphereTouchesPolygon(line.Floats(), {1, 0.1f, 0}, 3, 0.5f), 1) << "collapsed, within reach";
  EXPECT_EQ(SphereTouchesPolygon(line.Floats(), {1, 0.7f, 0}, 3, 0.5f), 0) << "collapsed, out of reach";
  EXPECT_EQ(SphereTouchesPolygon(t.Floats(), {0.5f, 0.5f, 0}, 0, 0.5f), 0) << "no vertices";
  // The test takes nine floats: a larger count reads no further.
  EXPECT_EQ(SphereTouchesPolygon(t.Floats(), {1, -0.3f, 0}, 5, 0.5f), 1) << "count 5, through an edge";
  EXPECT_EQ(SphereTouchesPolygon(t.Floats(), {1, -0.6f, 0}, 5, 0.5f), 0) << "count 5, beside an edge";
}

TEST(CollisionGeometryTest, SphereAgainstAPolygonsEdges) {
  const Vec3 square[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  struct Case {
    const char* name;
    Vec3 centre;
    int n;
    int touches;
  };
  // Only edges are tested, including the closing edge from the last vertex back to the first. The
  // centre of the square is 1 from every edge, so it misses with radius 0.5, and exactly 0.5 away
  // does not count.
  const Case cases[] = {
      {"near the closing edge", {-0.3f, 1, 0}, 4, 1},
      {"in the middle, far from every edge", {1, 1, 0}, 4, 0},
      {"exactly the radius from an edge", {1, -0.5f, 0}, 4, 0},
      {"near an edge, above it", {1, 0, 0.4f}, 4, 1},
      {"no edges", {1, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SphereTouchesEdges(c.centre, square, c.n, 0.5f), c.touches) << c.name;
}

}  // namespace
