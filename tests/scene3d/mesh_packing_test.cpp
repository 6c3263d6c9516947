/*
 * Checks the normal table and how PackFrames turns a mesh's unpacked vertices into bytes. Per
 * frame, each axis is quantised to 256 steps between its smallest and largest corner coordinate,
 * with a scale and offset that Unpack uses to map a step back; each colour becomes an index into
 * the mesh's colourTable, and texture coordinates are taken once, from frame 0, into texU and
 * texV. Markers keep their colour but give no position or normal. The tests pack frames built with
 * the fixture's helpers and read back packed entries, the table or Unpack's result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene3d/mesh_object.h"
#include "scene3d/normal_table.h"
#include "tests/scene3d/mesh_fixture.h"

namespace {

TEST(NormalTableTest, HoldsTheModelFormatsNormalsInItsOrder) {
  EXPECT_FLOAT_EQ(NormalTable[0][0], -0.525731f);
  EXPECT_FLOAT_EQ(NormalTable[0][1], 0.0f);
  EXPECT_FLOAT_EQ(NormalTable[0][2], 0.850651f);
  EXPECT_FLOAT_EQ(NormalTable[161][0], -0.688191f);
  EXPECT_FLOAT_EQ(NormalTable[161][1], -0.587785f);
  EXPECT_FLOAT_EQ(NormalTable[161][2], -0.425325f);
  // Each entry is a unit vector, its squared length within 1e-5 of 1.
  for (const auto& normal : NormalTable) {
    EXPECT_NEAR(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2], 1.0f, 1e-5);
  }
}

TEST(NormalTableTest, LookupFindsTheNearestEntry) {
  struct Case {
    float x, y, z;
    uint8_t index;
  };
  // (0, 0, 1) is entry 5, (0, 1, 0) entry 32 and (0, 0, -1) entry 84 of
  // the table; a zero direction gives entry 0; a direction's length does
  // not matter; (0.1, 0.2, 0.97) is nearest to entry 14, (0.16246,
  // 0.262866, 0.951056).
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, 0},        {0.0f, 0.0f, 1.0f, 5},   {0.0f, 0.0f, -7.0f, 84},
      {-5.25731f, 0.0f, 8.50651f, 0}, {0.0f, 0.3f, 0.0f, 32}, {0.1f, 0.2f, 0.97f, 14},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearestNormalIndex(c.x, c.y, c.z), c.index) << c.x << " " << c.y << " " << c.z;
  }
}

TEST(MeshPackingTest, EachAxisIsQuantisedBetweenItsSmallestAndLargestCoordinate) {
  MeshObject mesh;
  PackOneFrame(mesh, {Marker(STRIP_MARKER), Corner(-10.0f, 3.0f, 7.0f), Corner(5.1f, 3.0f, 7.0f),
                      Corner(41.0f, 3.0f, 7.0f)});
  const MeshFrame& frame = mesh.frames[0];
  EXPECT_FLOAT_EQ(frame.scale[0], 0.2f);  // 51 / 255
  // The offset is counted in steps, 10 / 0.2 = 50, and the results fit position = (step - offset)
  // * scale: step 0 gives -10 and step 255 gives 41.
  EXPECT_EQ(frame.offset[0], 50.0f);
  // A flat axis keeps the scale 1 and moves its one value to step 0.
  EXPECT_EQ(frame.scale[1], 1.0f);
  // Here (0 - (-3)) * 1 gives back the flat y of 3.
  EXPECT_EQ(frame.offset[1], -3.0f);
  EXPECT_EQ(frame.offset[2], -7.0f);
  ASSERT_EQ(frame.packed.size(), 4u);
  // 5.1 lies at step 75.5 and is truncated to the lower step.
  const uint8_t xSteps[] = {0, 0, 75, 255};
  for (size_t k = 1; k < 4; ++k) {
    EXPECT_EQ(frame.packed[k].x, xSteps[k]) << k;
    EXPECT_EQ(frame.packed[k].y, 0) << k;
    EXPECT_EQ(frame.packed[k].z, 0) << k;
  }
  // Step 75 unpacks to (75 - 50) * 0.2 = 5, so the 0.1 lost to truncation stays lost.
  const MeshVertex unpacked = mesh.Unpack(frame, 2);
  EXPECT_FLOAT_EQ(unpacked.position[0], 5.0f);
  EXPECT_EQ(unpacked.position[1], 3.0f);
  EXPECT_EQ(unpacked.position[2], 7.0f);
}

TEST(MeshPackingTest, AFrameOfMarkersOnlyHasOffsetZeroAndScaleOne) {
  MeshObject mesh;
  PackOneFrame(mesh, {Marker(STRIP_MARKER), Marker(FAN_MARKER)});
  // With no corner to give a range, each axis falls back to offset 0 and scale 1.
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(mesh.frames[0].offset[axis], 0.0f);
    EXPECT_EQ(mesh.frames[0].scale[axis], 1.0f);
  }
}

TEST(MeshPackingTest, MarkersCarryNoPositionOrNormal) {
  MeshObject mesh;
  MeshVertex marker = Marker(STRIP_MARKER);
  marker.position[0] = 99.0f;
  marker.normal[1] = 1.0f;
  PackOneFrame(mesh, {Corner(0.0f, 0.0f, 0.0f), marker, Corner(10.0f, 1.0f, 1.0f)});
  const PackedVertex& packed = mesh.frames[0].packed[1];
  EXPECT_EQ(packed.x, 0);
  EXPECT_EQ(packed.normalIndex, 0);
  // Only the corners at x 0 and 10 set the range, not the marker's 99, so the x scale is 10/255.
  EXPECT_EQ(mesh.frames[0].scale[0], 10.0f / 255.0f);
}

TEST(MeshPackingTest, EqualColoursShareOneTableEntryAndMarkersUnpackWhite) {
  MeshObject mesh;
  PackOneFrame(mesh, {Marker(STRIP_MARKER), Corner(0, 0, 0, 0x0000FF), Corner(1, 0, 0, 0x00FF00),
                      Corner(2, 0, 0, 0x0000FF), Marker(STRIP_MARKER), Corner(3, 0, 0, 0x00FF00)});
  // Entries go in order of first use; the second strip marker and the repeated colours reuse
  // theirs, giving the indices below.
  EXPECT_EQ(mesh.colourTable, (std::vector<uint32_t>{STRIP_MARKER, 0x0000FF, 0x00FF00}));
  const uint8_t indices[] = {0, 1, 2, 1, 0, 2};
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(mesh.frames[0].packed[k].colourIndex, indices[k]) << k;
  // Corner reads the low byte as red, so entry 1, colour 0x0000FF, unpacks to red 1 and green 0.
  const MeshVertex red = mesh.Unpack(mesh.frames[0], 1);
  EXPECT_EQ(red.red, 1.0f);
  EXPECT_EQ(red.green, 0.0f);
  // A marker unpacks with its marker value as colour and all three components at 1.
  const MeshVertex marker = mesh.Unpack(mesh.frames[0], 0);
  EXPECT_EQ(marker.colour, STRIP_MARKER);
  EXPECT_EQ(marker.blue, 1.0f);
}

// A colour index is one byte: past 256 colours the index used to wrap onto
// the first entries, the group markers among them.
TEST(MeshPackingTest, ColoursBeyondTheTablesRoomTakeTheNearestKeptColour) {
  MeshObject mesh;
  mesh.frames.emplace_back();
  std::vector<MeshVertex>& vertices = mesh.frames[0].vertices;
  vertices.push_back(Marker(STRIP_MARKER));
  for (uint32_t red = 0; red < 300; ++red) {
    // Reds 0..255, then reds 0..43 with green 1.
    vertices.push_back(Corner(static_cast<float>(red), 0, 0, red < 256 ? red : (red - 256) | 0x100));
    // The fan marker goes in as packed entry 262, after red 260 at 261, so later reds sit two
    // entries past their value.
    if (red == 260) vertices.push_back(Marker(FAN_MARKER));
  }
  mesh.PackFrames();
  // The strip marker and reds 0 to 253 come first and fill 255 entries; the fan marker, met later,
  // still takes the last.
  ASSERT_EQ(mesh.colourTable.size(), 256u);
  const std::vector<PackedVertex>& packed = mesh.frames[0].packed;
  // Both markers keep entries of their own; 254 colours fit beside them.
  EXPECT_EQ(mesh.colourTable[packed[0].colourIndex], STRIP_MARKER);
  EXPECT_EQ(mesh.colourTable[packed[262].colourIndex], FAN_MARKER);
  EXPECT_EQ(mesh.colourTable[packed[1].colourIndex], 0u);
  // Packed entry 254 holds red 253, the last colour to get an entry of its own.
  EXPECT_EQ(mesh.colourTable[packed[254].colourIndex], 253u);
  // Reds 254 and 255 were not kept: both are nearest to red 253.
  EXPECT_EQ(mesh.colourTable[packed[255].colourIndex], 253u);
  EXPECT_EQ(mesh.colourTable[packed[256].colourIndex], 253u);
  // Red 10 with green 1 is nearest to red 10.
  EXPECT_EQ(mesh.colourTable[packed[257 + 10 + 1].colourIndex], 10u);
}

TEST(MeshPackingTest, UpTo256ColoursKeepTheirOrderOfFirstUse) {
  MeshObject mesh;
  mesh.frames.emplace_back();
  mesh.frames[0].vertices.push_back(Marker(LIST_MARKER));
  for (uint32_t colour = 0; colour < 255; ++colour) {
    mesh.frames[0].vertices.push_back(Corner(0, 0, 0, 254 - colour));
  }
  mesh.PackFrames();
  ASSERT_EQ(mesh.colourTable.size(), 256u);
  EXPECT_EQ(mesh.colourTable[0], LIST_MARKER);
  // Colour 254 is used first and lands at entry 1; colour 0 comes last at entry 255.
  for (uint32_t i = 1; i < 256; ++i) EXPECT_EQ(mesh.colourTable[i], 255 - i);
  // Exactly 256 distinct values need no merging, and the last index reaches 255, the top of a
  // byte.
  EXPECT_EQ(mesh.frames[0].packed[255].colourIndex, 255);
}

TEST(MeshPackingTest, TextureCoordinatesComeFromFrameZeroForEveryEntry) {
  MeshObject mesh;
  mesh.frames.resize(2);
  for (int f = 0; f < 2; ++f) {
    MeshVertex marker = Marker(FAN_MARKER);
    marker.u = 0.5f + f;
    MeshVertex corner = Corner(1, 2, 3);
    corner.u = 0.25f + f;
    corner.v = 0.75f + f;
    mesh.frames[f].vertices = {marker, corner};
  }
  mesh.PackFrames();
  // Frame 1's coordinates 1.5, 1.25 and 1.75 are never read: there is one u and v per packed
  // entry, markers included, and the marker's unset v is 0.
  EXPECT_EQ(mesh.texU, (std::vector<float>{0.5f, 0.25f}));
  EXPECT_EQ(mesh.texV, (std::vector<float>{0.0f, 0.75f}));
  // Frame 1's entry 1 unpacks with frame 0's v, negated.
  EXPECT_EQ(mesh.Unpack(mesh.frames[1], 1).v, -0.75f);
  // Packing empties the unpacked vertices, here those of frame 1.
  EXPECT_TRUE(mesh.frames[1].vertices.empty());
}

TEST(MeshPackingTest, PositionsThatAreNotNumbersPackToStepZero) {
  MeshObject mesh;
  PackOneFrame(mesh, {Corner(0, 0, 0), Corner(NAN, 1, 1), Corner(1, 1, 1)});
  // The corners at 0 and 1 set the x range; the corner whose x is not a number goes to step 0.
  EXPECT_EQ(mesh.frames[0].packed[1].x, 0);
}

}  // namespace
