// The scene's queries over the objects of a slot: frames that cannot be
// asked, the ray's nearest-hit rule, the bounding-sphere pre-tests and the
// sphere's quick accept, the cone, and an object loaded from a file, moved
// and turned by the transform commands. Faces read back by FACECOUNT3D and
// GETFACE3D.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/arrays.h"
#include "scene3d/face_commands.h"
#include "scene3d/query_commands.h"
#include "scene3d/transform_commands.h"
#include "tests/scene3d/scene_fixture.h"

namespace {

using SceneQueriesTest = SceneFixture;

const float kNan = std::nanf("");

// A large triangle in the plane z = h around the z axis.
TriangleCorners FloorAt(float h) { return {{-10, -10, h}, {10, -10, h}, {0, 10, h}}; }

TEST_F(SceneQueriesTest, FramesThatDoNotExistOrHoldNoTriangleAreNoHit) {
  // Frame 0 is empty, frame 1 holds the triangle.
  AddObject(1, {{}, {FloorAt(0)}});
  struct Case {
    const char* name;
    int32_t frame;
    bool hits;
  };
  const Case cases[] = {
      {"the frame with the triangle", 1, true},
      {"an empty frame", 0, false},
      {"the frame count", 2, false},
      {"a negative frame", -1, false},
  };
  for (const Case& c : cases) {
    const Vec3 m = {0, 0, 0};
    EXPECT_EQ(scene_->BoxHitsObject(1, c.frame, m, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), c.hits ? 1 : 0) << c.name;
    EXPECT_EQ(scene_->SphereHitsObject(1, c.frame, 1, 0, 0, 0.5f), c.hits ? 1 : 0) << c.name;
    EXPECT_EQ(scene_->RayDistanceToObject(1, c.frame, 0, 0, 5, 0, 0, -1), c.hits ? 5.0f : 0.0f) << c.name;
    EXPECT_EQ(scene_->ConeHitsObject(1, c.frame, 0, 0, 5, 0, 0, -1, 10), c.hits ? 1.0f : 0.0f) << c.name;
  }
}

TEST_F(SceneQueriesTest, SlotNumbersOutsideTheTableFindNoObjects) {
  AddObject(0, {{FloorAt(0)}});
  AddObject(4095, {{FloorAt(0)}});
  for (int32_t slot : {-1, 4096, INT32_MIN}) {
    EXPECT_EQ(scene_->BoxHitsObject(slot, 0, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 0) << slot;
    EXPECT_EQ(scene_->SphereHitsObject(slot, 0, 1, 0, 0, 0.5f), 0) << slot;
    EXPECT_EQ(scene_->RayDistanceToObject(slot, 0, 0, 0, 5, 0, 0, -1), 0.0f) << slot;
    EXPECT_EQ(scene_->ConeHitsObject(slot, 0, 0, 0, 5, 0, 0, -1, 10), 0.0f) << slot;
  }
  EXPECT_EQ(scene_->RayDistanceToObject(4095, 0, 0, 0, 5, 0, 0, -1), 5.0f);
}

TEST_F(SceneQueriesTest, RayAnswersTheNearestHitAheadElseTheNearestBehind) {
  AddObject(1, {{FloorAt(0)}});
  struct Case {
    const char* name;
    Vec3 origin, direction;
    float distance;
  };
  const Case cases[] = {
      {"straight down", {0, 0, 5}, {0, 0, -1}, 5.0f},
      {"a longer direction is normalised", {0, 0, 5}, {0, 0, -7}, 5.0f},
      {"pointing away: the triangle lies behind", {0, 0, 5}, {0, 0, 1}, -5.0f},
      {"parallel to the triangle", {0, 0, 5}, {1, 0, 0}, 0.0f},
      {"slanted, 3-4-5", {0, 0, 4}, {0.6f, 0, -0.8f}, 5.0f},
      {"beside the triangle", {30, 0, 5}, {0, 0, -1}, 0.0f},
  };
  for (const Case& c : cases) {
    const Vec3& o = c.origin;
    const Vec3& d = c.direction;
    EXPECT_FLOAT_EQ(scene_->RayDistanceToObject(1, 0, o.x, o.y, o.z, d.x, d.y, d.z), c.distance) << c.name;
  }
}

TEST_F(SceneQueriesTest, RayKeepsTheNearestHitsOverTrianglesAndObjects) {
  // From (0, 0, 5) looking down -z: a floor at height h is 5 - h ahead.
  AddObject(1, {{FloorAt(3), FloorAt(6)}});  // 2 ahead, 1 behind
  AddObject(2, {{FloorAt(6), FloorAt(8)}});  // 1 and 3 behind
  AddObject(3, {{FloorAt(0)}});              // two objects, 5 and 3 ahead
  AddObject(3, {{FloorAt(2)}});
  AddObject(4, {{FloorAt(6)}});              // two objects, 1 behind and 5 ahead
  AddObject(4, {{FloorAt(0)}});
  AddObject(5, {{FloorAt(8)}});              // two objects, 3 and 1 behind
  AddObject(5, {{FloorAt(6)}});
  const float expected[] = {2.0f, -1.0f, 3.0f, 5.0f, -1.0f};
  for (int32_t slot = 1; slot <= 5; ++slot) {
    EXPECT_FLOAT_EQ(scene_->RayDistanceToObject(slot, 0, 0, 0, 5, 0, 0, -1), expected[slot - 1]) << slot;
  }
}

TEST_F(SceneQueriesTest, BoxPreTestComparesTheHalfDiagonalPlusTheBoundingRadius) {
  // A triangle across the x axis at x = 2.05, its bounding sphere recorded
  // as radius 1 around the origin; the box is the segment from m - (1, 0, 0)
  // to m + (1, 0, 0), half-diagonal 1, so it reaches the triangle from
  // either centre below. At 1.9 the pre-test lets it through
  // ((1 + 1)^2 >= 1.9^2), at 2.1 it does not.
  MeshObjectX& object = AddObject(1, {{{{2.05f, -1, -1}, {2.05f, 1, -1}, {2.05f, 0, 1}}}});
  MeshFrame& frame = object.frames[0];
  frame.radius = 1.0f;
  frame.centre[0] = frame.centre[1] = frame.centre[2] = 0.0f;
  const Vec3 a = {1, 0, 0};
  const Vec3 none = {0, 0, 0};
  EXPECT_EQ(scene_->BoxHitsObject(1, 0, {1.9f, 0, 0}, a, none, none), 1);
  EXPECT_EQ(scene_->BoxHitsObject(1, 0, {2.1f, 0, 0}, a, none, none), 0);
  frame.radius = 3.0f;
  EXPECT_EQ(scene_->BoxHitsObject(1, 0, {2.1f, 0, 0}, a, none, none), 1);
}

TEST_F(SceneQueriesTest, SphereThroughFaceEdgeOrTheQuickAcceptAtTheFirstVertex) {
  AddObject(1, {{{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}}});
  struct Case {
    const char* name;
    Vec3 centre;
    float radius;
    int hit;
  };
  const Case cases[] = {
      {"through the face", {0.5f, 0.5f, 0.3f}, 0.5f, 1},
      {"only the middle of an edge", {1, -0.4f, 0}, 0.5f, 1},
      {"short of the edge", {1, -0.4f, 0}, 0.3f, 0},
      {"exactly reaching the first vertex (quick accept)", {-3, -4, 0}, 5.0f, 1},
      {"exactly reaching the second vertex", {5, -4, 0}, 5.0f, 0},
      {"far above (pre-test)", {0.5f, 0.5f, 3}, 0.5f, 0},
      // A negative radius large enough to pass the pre-test would pass the
      // quick accept too: its square reaches the first vertex.
      {"negative radius on the triangle", {0.5f, 0.5f, 0}, -5.0f, 0},
      {"negative radius far away", {30, 0, 0}, -40.0f, 0},
      {"radius not a number", {0, 0, 0}, kNan, 0},
  };
  for (const Case& c : cases) {
    const Vec3& m = c.centre;
    EXPECT_EQ(scene_->SphereHitsObject(1, 0, c.radius, m.x, m.y, m.z), c.hit) << c.name;
  }
}

TEST_F(SceneQueriesTest, ConeMeetsALargeTriangleThroughItsInterior) {
  // Every vertex lies more than 60 degrees off the axis.
  AddObject(1, {{FloorAt(0)}});
  EXPECT_EQ(scene_->ConeHitsObject(1, 0, 0, 0, 5, 0, 0, -3, 30), 1.0f);
  EXPECT_EQ(scene_->ConeHitsObject(1, 0, 0, 0, 5, 0, 0, 3, 30), 0.0f) << "pointing away";
  EXPECT_EQ(scene_->ConeHitsObject(1, 0, 0, 0, 5, 1, 0, 0, 30), 0.0f) << "pointing along the triangle";
  EXPECT_EQ(scene_->ConeHitsObject(1, 0, 30, 0, 5, 0, 0, -1, 30), 0.0f) << "beside it";
}

// A square of side 2 around the origin in the plane z = 0, as one face.
constexpr const char* kSquareFile =
    "QXOA 1.0\n"
    "0\n"
    "1  255 255 255 4  0 0  1 0  2 0  3 0\n"
    "1  4\n"
    "-1 -1 0\n"
    " 1 -1 0\n"
    " 1  1 0\n"
    "-1  1 0\n";

TEST_F(SceneQueriesTest, QueriesFollowALoadedObjectMovedAndTurned) {
  ASSERT_EQ(scene_->LoadObject(7, WriteFile("square.qxo", kSquareFile).c_str()), 1);
  ASSERT_EQ(FACECOUNT3D(7), 2.0);
  // Turned 90 degrees about y, then moved to x = 5: corner (x, y, 0) goes to
  // (5, y, -x), so the square stands in the plane x = 5 with y and z in
  // -1..1. Without the turn it would lie flat in z = 0.
  MOVE3D(5, 0, 0);
  ROTATE3D(90, 0, 1, 0);
  struct Case {
    const char* name;
    double answer;
    double expected;
  };
  const Case cases[] = {
      {"ray along x onto the square", HITRAY3D(7, 0, 0, 0.5, 0.5, 1, 0, 0), 5.0},
      {"ray along x beside the square", HITRAY3D(7, 0, 0, 0, 3, 1, 0, 0), 0.0},
      {"ray along x from beyond the square", HITRAY3D(7, 0, 10, 0.5, 0.5, 1, 0, 0), -5.0},
      {"ray along z, parallel to the square", HITRAY3D(7, 0, 0, 0.5, 0.5, 0, 0, 1), 0.0},
      {"sphere cutting the square", HITSPHERE3D(7, 0, 0.5, 5.3, 0, 0), 1.0},
      {"sphere in front of the square", HITSPHERE3D(7, 0, 0.5, 5.6, 0, 0), 0.0},
      {"sphere reaching only the edge z = 1", HITSPHERE3D(7, 0, 0.5, 5.2, 0, 1.3), 1.0},
      {"box on the square, off its centre in z", HITBOX3D(7, 0, 5, 0, 0.8, 0.2, 0.2), 1.0},
      {"box above the square", HITBOX3D(7, 0, 5, 3, 0, 0.5, 0.5), 0.0},
      {"box in front of the square", HITBOX3D(7, 0, 6, 0, 0, 1, 1), 0.0},
      {"wider box in front reaching it", HITBOX3D(7, 0, 6, 0, 0, 2.2, 1), 1.0},
      {"cone along x", scene_->ConeHitsObject(7, 0, 0, 0, 0, 1, 0, 0, 10), 1.0},
      {"cone along -x", scene_->ConeHitsObject(7, 0, 0, 0, 0, -1, 0, 0, 10), 0.0},
      {"cone along x from beyond", scene_->ConeHitsObject(7, 0, 10, 0, 0, 1, 0, 0, 10), 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.answer, c.expected, 1e-5) << c.name;

  // A pushed level starts from this placement; popping returns to it.
  PUSH3D();
  MOVE3D(0, 10, 0);
  EXPECT_NEAR(HITRAY3D(7, 0, 0, 10.5, 0.5, 1, 0, 0), 5.0, 1e-5);
  EXPECT_EQ(HITRAY3D(7, 0, 0, 0.5, 0.5, 1, 0, 0), 0.0);
  POP3D();
  EXPECT_NEAR(HITRAY3D(7, 0, 0, 0.5, 0.5, 1, 0, 0), 5.0, 1e-5);
}

TEST_F(SceneQueriesTest, MovedTriangleIsHitWhereItWasMovedTo) {
  AddObject(1, {{FloorAt(0)}});
  MOVE3D(10, 0, 0);
  EXPECT_FLOAT_EQ(HITRAY3D(1, 0, 10, 0, 5, 0, 0, -1), 5.0f);
  EXPECT_EQ(HITRAY3D(1, 0, 0, 0, 5, 0, 0, -1), 0.0);
}

// A corner whose every value tells the record, the column and the value
// apart.
MeshVertex NumberedCorner(int record) {
  MeshVertex corner = Corner(static_cast<float>(record), 100.0f + record, 200.0f + record, 0x00ABCD00u + record);
  corner.u = 0.5f * record;
  corner.v = -0.25f * record;
  corner.normal[0] = 1.0f;
  corner.normal[1] = -1.0f;
  corner.normal[2] = 0.125f * record;
  return corner;
}

void ExpectFace(NumberArray& array, int firstRecord, const char* name) {
  ASSERT_EQ(array.Shape().size[0], 3) << name;
  ASSERT_EQ(array.Shape().size[1], 9) << name;
  for (int row = 0; row < 3; ++row) {
    const MeshVertex corner = NumberedCorner(firstRecord + row);
    const double expected[9] = {corner.position[0], corner.position[1], corner.position[2],
                                corner.u,           corner.v,           static_cast<double>(corner.colour),
                                corner.normal[0],   corner.normal[1],   corner.normal[2]};
    for (int column = 0; column < 9; ++column) {
      EXPECT_EQ(*array.ElementAt(row, column), expected[column]) << name << " row " << row << " column " << column;
    }
  }
}

void ExpectAllZero(NumberArray& array, const char* name) {
  ASSERT_EQ(array.Shape().size[0], 3) << name;
  ASSERT_EQ(array.Shape().size[1], 9) << name;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 9; ++column) EXPECT_EQ(*array.ElementAt(row, column), 0.0) << name;
  }
}

class FaceCommandsTest : public SceneFixture {
 protected:
  // An object whose frame 0 holds the numbered records first..first+count-1
  // and, when given, a frame 1 of its own count.
  void AddNumberedObject(int32_t slot, int first, int count, int frameOneCount = -1) {
    MeshObjectX& object = scene_->slots[slot].objects.emplace_back();
    object.frames.emplace_back();
    for (int i = 0; i < count; ++i) object.frames[0].triangles.push_back(NumberedCorner(first + i));
    if (frameOneCount < 0) return;
    object.frames.emplace_back();
    for (int i = 0; i < frameOneCount; ++i) object.frames[1].triangles.push_back(NumberedCorner(first + i));
  }
};

TEST_F(FaceCommandsTest, FacesOfOneObject) {
  AddNumberedObject(1, 0, 12);
  EXPECT_EQ(FACECOUNT3D(1), 4.0);
  NumberArray face;
  face.Dim(2);
  *face.ElementAt(1) = 9.0;
  GETFACE3D(1, 0, 3, face);
  ExpectFace(face, 9, "face 3");
  GETFACE3D(1, 0, 4, face);
  ExpectAllZero(face, "face 4, one past the last");
}

TEST_F(FaceCommandsTest, FacesAreNumberedOverTheObjectsThatHaveTheFrame) {
  AddNumberedObject(1, 0, 6, 6);   // 2 faces in frame 1
  AddNumberedObject(1, 50, 3);     // no frame 1
  AddNumberedObject(1, 100, 9, 9); // 3 faces in frame 1
  EXPECT_EQ(FACECOUNT3D(1), 6.0) << "frame 0 of every object";
  struct Case {
    double face;
    int firstRecord;
  };
  const Case cases[] = {{-0.5, 0}, {0, 0}, {1, 3}, {1.9, 3}, {2, 100}, {2.7, 100}, {3, 103}, {4, 106}};
  for (const Case& c : cases) {
    NumberArray face;
    GETFACE3D(1, 1, c.face, face);
    ExpectFace(face, c.firstRecord, std::to_string(c.face).c_str());
  }
}

TEST_F(FaceCommandsTest, SlotsAndFacesOutsideTheirRangesGiveZeroAndWriteNothing) {
  AddNumberedObject(1, 50, 3);      // no frame 1: holds no face there
  AddNumberedObject(1, 100, 9, 9);
  AddNumberedObject(4095, 0, 3);
  EXPECT_EQ(FACECOUNT3D(4095), 1.0);
  struct Case {
    const char* name;
    double slot, frame, face;
  };
  const Case cases[] = {
      {"slot -1", -1, 0, 0},
      {"slot 4096", 4096, 0, 0},
      {"face -1", 1, 1, -1},
      {"face -1.5", 1, 1, -1.5},
      {"face not a number", 1, 1, std::nan("")},
      {"face at the count", 1, 1, 3},
      {"frame -1", 1, -1, 0},
      {"frame 2", 1, 2, 0},
      {"an empty slot", 2, 0, 0},
  };
  for (const Case& c : cases) {
    NumberArray face;
    GETFACE3D(c.slot, c.frame, c.face, face);
    ExpectAllZero(face, c.name);
  }
  // Just below 0 is face 0 of the first object with faces in the frame.
  NumberArray face;
  GETFACE3D(1, 1, -0.5, face);
  ExpectFace(face, 100, "face -0.5, after an object without the frame");
  EXPECT_EQ(FACECOUNT3D(-1), 0.0);
  EXPECT_EQ(FACECOUNT3D(4096), 0.0);
  EXPECT_EQ(FACECOUNT3D(2), 0.0);
}

}  // namespace
