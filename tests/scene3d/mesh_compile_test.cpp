/*
 * Checks how a packed mesh becomes triangles, normals and bounds. Each test builds one frame from
 * the fixture's Corner and Marker helpers, packs it with PackFrames (directly or through
 * PackOneFrame), then calls Compile or ComputeNormals and reads back the triangle corners, the
 * packed normal indices or the flags they set. Corners are told apart by their x, which packing
 * keeps exact because the six helpers sit on multiples of 51 between 0 and 255. ComputeBounds
 * works from triangles, so its test fills them by hand without packing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene3d/mesh_object.h"
#include "scene3d/normal_table.h"
#include "tests/scene3d/mesh_fixture.h"

namespace {

// Vertices told apart by x (0, 51, 102 ... pack to exact steps: the frame's
// x range is 0..255). y puts the vertices off one line.
MeshVertex K() { return Corner(0, 0, 0); }
MeshVertex L() { return Corner(51, 10, 0); }
MeshVertex M() { return Corner(102, 0, 0); }
MeshVertex N() { return Corner(153, 10, 0); }
MeshVertex P() { return Corner(204, 0, 0); }
MeshVertex Q() { return Corner(255, 10, 0); }

// The x of every triangle corner, in order.
std::vector<float> CornerXs(const MeshFrame& frame) {
  std::vector<float> xs;
  for (const MeshVertex& corner : frame.triangles) xs.push_back(corner.position[0]);
  return xs;
}

TEST(MeshCompileTest, GroupsBecomeTrianglesByTheirKind) {
  struct Case {
    const char* what;
    std::vector<MeshVertex> vertices;
    std::vector<float> cornerXs;
  };
  // Groups end at the next marker. In the strip the second and fourth triangles swap their first
  // two corners, giving (M, L, N) and (P, N, Q), and the fan shares K; a group of fewer than three
  // corners, like the strip of K and L or the fan of P and Q, gives no triangle, and a list keeps
  // only whole threes.
  const Case cases[] = {
      {"vertices before any marker form a list", {K(), L(), M(), N(), P(), Q()}, {0, 51, 102, 153, 204, 255}},
      {"strip K L M N P", {Marker(STRIP_MARKER), K(), L(), M(), N(), P(), Q()},
       {0, 51, 102, 102, 51, 153, 102, 153, 204, 204, 153, 255}},
      {"fan K L M N", {Marker(FAN_MARKER), K(), L(), M(), N(), Q()}, {0, 51, 102, 0, 102, 153, 0, 153, 255}},
      {"a list of four drops its fourth", {Marker(LIST_MARKER), K(), L(), M(), N(), Marker(FAN_MARKER), P(), Q()},
       {0, 51, 102}},
      {"a group of two makes none", {Marker(STRIP_MARKER), K(), L(), Marker(STRIP_MARKER), M(), N(), Q()},
       {102, 153, 255}},
  };
  for (const Case& c : cases) {
    MeshObjectX mesh;
    mesh.frames.emplace_back();
    mesh.frames[0].vertices = c.vertices;
    mesh.PackFrames();
    mesh.Compile();
    EXPECT_EQ(CornerXs(mesh.frames[0]), c.cornerXs) << c.what;
  }
}

TEST(MeshCompileTest, CornersAreUnpackedWithTheirColourNormalAndTextureCoordinates) {
  MeshObjectX mesh;
  MeshVertex k = Corner(0, 0, 0, 0x0080FF);
  k.u = 0.25f;
  k.v = 0.5f;
  k.normal[2] = 1.0f;
  PackOneFrame(mesh, {Marker(LIST_MARKER), k, L(), M()});
  mesh.Compile();
  ASSERT_EQ(mesh.frames[0].triangles.size(), 3u);
  const MeshVertex& corner = mesh.frames[0].triangles[0];
  // Corner reads the colour's low byte as red, so 0x0080FF gives red 1, green 128/255 and blue 0.
  EXPECT_EQ(corner.colour, 0x0080FFu);
  EXPECT_EQ(corner.red, 1.0f);
  EXPECT_EQ(corner.green, 128.0f / 255.0f);
  EXPECT_EQ(corner.blue, 0.0f);
  EXPECT_EQ(corner.u, 0.25f);
  // The v coordinate comes back negated.
  EXPECT_EQ(corner.v, -0.5f);
  EXPECT_EQ(corner.normal[2], 1.0f);  // table entry 5
  // Compile keeps frame 0's three corners in firstFrameTriangles as well.
  EXPECT_EQ(mesh.firstFrameTriangles.size(), 3u);
}

TEST(MeshCompileTest, ColoursOtherThanWhiteAndTheReservedValuesAreVertexColour) {
  struct Case {
    std::vector<MeshVertex> vertices;
    int32_t usesVertexColour;
  };
  // The first case has only white corners and an empty closing fan group, so the flag stays 0; one
  // corner of 0x0000FF in the second sets it to 1.
  const Case cases[] = {
      {{Marker(STRIP_MARKER), K(), L(), M(), Marker(FAN_MARKER)}, 0},
      {{Marker(STRIP_MARKER), K(), Corner(51, 10, 0, 0x0000FF), M()}, 1},
  };
  for (const Case& c : cases) {
    MeshObjectX mesh;
    mesh.frames.emplace_back();
    mesh.frames[0].vertices = c.vertices;
    mesh.PackFrames();
    mesh.Compile();
    EXPECT_EQ(mesh.usesVertexColour, c.usesVertexColour);
  }
}

TEST(MeshCompileTest, AMeshWithoutFramesCompilesToNothing) {
  MeshObjectX mesh;
  // A corner put in by hand shows that Compile with no frames leaves firstFrameTriangles
  // untouched.
  mesh.firstFrameTriangles.push_back(K());
  mesh.Compile();
  EXPECT_EQ(mesh.firstFrameTriangles.size(), 1u);
  EXPECT_TRUE(mesh.displayLists.empty());
}

TEST(MeshNormalsTest, FlatNormalsGiveAListTriangleItsOwnFaceNormal) {
  MeshObjectX mesh;
  // b x a for a = (51, 10, 0), b = (51, -10, 0) points along +z, table
  // entry 5.
  PackOneFrame(mesh, {Marker(LIST_MARKER), K(), L(), M()});
  mesh.ComputeNormals(false);
  // Entry 0 is the list marker, so the corners K, L and M are packed entries 1 to 3.
  for (size_t k = 1; k < 4; ++k) EXPECT_EQ(mesh.frames[0].packed[k].normalIndex, 5) << k;
  EXPECT_EQ(mesh.normalsValid, 1);
  // No Compile call is made: ComputeNormals itself leaves frame 0 with triangles carrying the new
  // normal.
  EXPECT_EQ(mesh.frames[0].triangles[0].normal[2], 1.0f);
}

TEST(MeshNormalsTest, SmoothNormalsSumTheFacesMeetingAtAPackedPosition) {
  MeshObjectX mesh;
  // Two triangles on a fold along the y axis: one in the plane x = 0 whose
  // face normal is (-1, 0, 0) times its area, one in the plane z = 0 with
  // (0, 0, -1): the shared corners get the sum (-1, 0, -1).
  PackOneFrame(mesh, {Marker(LIST_MARKER), Corner(0, 0, 0), Corner(0, 255, 0), Corner(0, 0, 255),
                      Corner(0, 0, 0), Corner(255, 0, 0), Corner(0, 255, 0)});
  mesh.ComputeNormals(true);
  const std::vector<PackedVertex>& packed = mesh.frames[0].packed;
  const uint8_t shared = NearestNormalIndex(-1.0f, 0.0f, -1.0f);
  // Packed entries 1 and 4 both sit at the origin and 2 and 6 at (0, 255, 0), so each pair gets
  // the sum of both faces; entries 3 and 5 lie on one face each and keep its normal.
  EXPECT_EQ(packed[1].normalIndex, shared);
  EXPECT_EQ(packed[2].normalIndex, shared);
  EXPECT_EQ(packed[4].normalIndex, shared);
  EXPECT_EQ(packed[6].normalIndex, shared);
  EXPECT_EQ(packed[3].normalIndex, NearestNormalIndex(-1.0f, 0.0f, 0.0f));
  EXPECT_EQ(packed[5].normalIndex, NearestNormalIndex(0.0f, 0.0f, -1.0f));

  // The same two triangles with flat normals: a shared position no longer mixes the faces, each
  // corner taking its own triangle's normal.
  MeshObjectX flat;
  PackOneFrame(flat, {Marker(LIST_MARKER), Corner(0, 0, 0), Corner(0, 255, 0), Corner(0, 0, 255), Corner(0, 0, 0),
                      Corner(255, 0, 0), Corner(0, 255, 0)});
  flat.ComputeNormals(false);
  EXPECT_EQ(flat.frames[0].packed[1].normalIndex, NearestNormalIndex(-1.0f, 0.0f, 0.0f));
  EXPECT_EQ(flat.frames[0].packed[4].normalIndex, NearestNormalIndex(0.0f, 0.0f, -1.0f));
}

TEST(MeshNormalsTest, StripTrianglesAreTurnedRoundEverySecondOne) {
  MeshObjectX mesh;
  // K L M and M L N face the same way (+z) once the second is turned round.
  PackOneFrame(mesh, {Marker(STRIP_MARKER), K(), L(), M(), N()});
  mesh.ComputeNormals(false);
  // Entries 1 to 4 are K, L, M and N; N lies only on the second triangle, so its entry 5 shows the
  // turn.
  for (size_t k = 1; k < 5; ++k) EXPECT_EQ(mesh.frames[0].packed[k].normalIndex, 5) << k;
}

TEST(MeshNormalsTest, ASecondComputationChangesNothing) {
  MeshObjectX mesh;
  PackOneFrame(mesh, {Marker(LIST_MARKER), K(), L(), M()});
  mesh.ComputeNormals(false);
  mesh.frames[0].packed[1].normalIndex = 7;
  // After the first computation a second call changes nothing, so the index 7 set by hand survives
  // even though smooth normals are asked for.
  mesh.ComputeNormals(true);
  EXPECT_EQ(mesh.frames[0].packed[1].normalIndex, 7);
}

TEST(MeshBoundsTest, CentreIsTheMeanOfTheCornersAndRadiusTheFarthest) {
  MeshObjectX mesh;
  mesh.frames.resize(2);
  mesh.frames[0].triangles = {Corner(0, 0, 0), Corner(2, 0, 0), Corner(0, 2, 0)};
  mesh.ComputeBounds();
  EXPECT_FLOAT_EQ(mesh.frames[0].centre[0], 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(mesh.frames[0].centre[1], 2.0f / 3.0f);
  EXPECT_EQ(mesh.frames[0].centre[2], 0.0f);
  // The corners (2, 0, 0) and (0, 2, 0) are farthest from the centre (2/3, 2/3): (4/3)^2 + (2/3)^2
  // = 20/9, while the origin is only 8/9 away squared.
  EXPECT_FLOAT_EQ(mesh.frames[0].radius, std::sqrt(20.0f / 9.0f));
  // A frame without triangles.
  EXPECT_EQ(mesh.frames[1].radius, 0.0f);
  EXPECT_EQ(mesh.frames[1].centre[0], 0.0f);
}

}  // namespace
