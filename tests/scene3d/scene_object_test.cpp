/*
 * Drives a scene's object table with no screen attached: the 4096 empty slots it starts with, a
 * build opened by BeginObject, filled by AddVertex and NewGroup and closed by EndObject, and the
 * slot checks shared by saving and loading. A build writes group markers and vertices into frame 0
 * of the slot's first object, which Built reads back. EndObject turns these into packed entries,
 * triangles, normals and a bounding sphere. A build is open only while currentBuildSlot is not -1,
 * and a second BeginObject or a load into the building slot moves it or ends it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene3d/velloris3d.h"
#include "tests/support/scratch_directory.h"

namespace {

class SceneObjectTest : public ScratchDirectoryTest {
 protected:
  // No screen is given, because only the object tables and files are used.
  Velloris3D scene{nullptr};

  // Frame 0 of the slot's first object as built, group markers included.
  const std::vector<MeshVertex>& Built(int32_t slot) { return scene.slots[slot].objects[0].frames[0].vertices; }
};

TEST_F(SceneObjectTest, StartsWith4096EmptySlots) {
  ASSERT_EQ(scene.slots.size(), 4096u);
  for (const ObjectSlot& slot : scene.slots) {
    ASSERT_EQ(slot.valid, 0);
    ASSERT_EQ(slot.multi, 0);
    ASSERT_TRUE(slot.objects.empty());
    ASSERT_TRUE(slot.textures.empty());
  }
  EXPECT_EQ(scene.currentLevel, 0);
  EXPECT_EQ(scene.normalsMode, 2);
  EXPECT_EQ(scene.frameFlag, 0);
  EXPECT_EQ(scene.cullMode, 0);
}

TEST_F(SceneObjectTest, TheFrameFlagKeepsTheLowByte) {
  scene.SetByteFlag(0x101);
  EXPECT_EQ(scene.frameFlag, 1);
  scene.SetByteFlag(0x100);
  EXPECT_EQ(scene.frameFlag, 0);
}

TEST_F(SceneObjectTest, BuiltVerticesCarryTheirColourAsFloats) {
  // Beginning a build of kind 1 first appends a strip marker, so three AddVertex calls give four
  // entries.
  scene.BeginObject(7, 1);
  // The colour's low byte is red: 0xFF gives red 1 with no green or blue. In 0xFFFFFFFB, red is
  // 0xFB (251 / 255) and green is 0xFF.
  scene.AddVertex(1.0f, 2.0f, 3.0f, 0.5f, 0.25f, 0xFF);
  scene.AddVertex(0, 0, 0, 0, 0, 0xFFFFFFFF);
  scene.AddVertex(0, 0, 0, 0, 0, 0xFFFFFFFB);
  const std::vector<MeshVertex>& built = Built(7);
  ASSERT_EQ(built.size(), 4u);
  EXPECT_EQ(built[0].colour, STRIP_MARKER);
  EXPECT_EQ(built[1].position[2], 3.0f);
  EXPECT_EQ(built[1].u, 0.5f);
  EXPECT_EQ(built[1].v, 0.25f);
  EXPECT_EQ(built[1].red, 1.0f);
  EXPECT_EQ(built[1].green, 0.0f);
  EXPECT_EQ(built[1].blue, 0.0f);
  EXPECT_EQ(built[2].red, 1.0f);
  EXPECT_EQ(built[2].blue, 1.0f);
  EXPECT_EQ(built[3].red, 251.0f / 255.0f);
  EXPECT_EQ(built[3].green, 1.0f);
}

TEST_F(SceneObjectTest, GroupKindsGiveTheirMarkers) {
  // Kind 0 gives a list marker, 1 a strip, 2 a fan, and 7 a strip as well.
  scene.BeginObject(0, 0);
  for (int32_t kind : {1, 2, 7}) scene.NewGroup(kind);
  std::vector<uint32_t> markers;
  for (const MeshVertex& vertex : Built(0)) markers.push_back(vertex.colour);
  EXPECT_EQ(markers, (std::vector<uint32_t>{LIST_MARKER, STRIP_MARKER, FAN_MARKER, STRIP_MARKER}));
}

TEST_F(SceneObjectTest, NothingIsBuiltWithoutABegin) {
  scene.AddVertex(1, 2, 3, 0, 0, 0);
  scene.NewGroup(0);
  scene.EndObject();
  for (const ObjectSlot& slot : scene.slots) ASSERT_TRUE(slot.objects.empty());
}

TEST_F(SceneObjectTest, AnObjectOfTooFewVerticesIsClearedButTheSlotIsValid) {
  // With only one vertex, the frames are emptied, yet the slot is still marked valid.
  scene.BeginObject(1, 1);
  scene.AddVertex(1, 2, 3, 0, 0, 0);
  scene.EndObject();
  EXPECT_EQ(scene.slots[1].valid, 1);
  ASSERT_EQ(scene.slots[1].objects.size(), 1u);
  EXPECT_TRUE(scene.slots[1].objects[0].frames.empty());

  // Two vertices keep the frame with three packed entries, but they form no triangle, so the
  // radius stays 0.
  scene.BeginObject(2, 1);
  scene.AddVertex(1, 2, 3, 0, 0, 0);
  scene.AddVertex(4, 5, 6, 0, 0, 0);
  scene.EndObject();
  const MeshObjectX& object = scene.slots[2].objects[0];
  ASSERT_EQ(object.frames.size(), 1u);
  EXPECT_EQ(object.frames[0].packed.size(), 3u);
  EXPECT_TRUE(object.frames[0].triangles.empty());
  EXPECT_EQ(object.frames[0].radius, 0.0f);
}

TEST_F(SceneObjectTest, EndingABuildPacksComputesNormalsCompilesAndBounds) {
  scene.BeginObject(9, 1);
  scene.AddVertex(0, 0, 0, 0, 0, 0xFFFFFF);
  scene.AddVertex(255, 0, 0, 0, 0, 0xFFFFFF);
  scene.AddVertex(0, 255, 0, 0, 0, 0xFFFFFF);
  scene.EndObject();
  // Ending the build closes it by setting currentBuildSlot back to -1.
  EXPECT_EQ(scene.currentBuildSlot, -1);
  const ObjectSlot& slot = scene.slots[9];
  EXPECT_EQ(slot.valid, 1);
  const MeshFrame& frame = slot.objects[0].frames[0];
  ASSERT_EQ(frame.triangles.size(), 3u);
  EXPECT_EQ(frame.triangles[1].position[0], 255.0f);
  // Smooth normals: b x a with a = (255, 0, 0), b = (-255, 255, 0) is
  // (0, 0, -65025), table entry 84.
  EXPECT_EQ(frame.triangles[0].normal[2], -1.0f);
  // 85 is the mean of 0, 255 and 0, so the centre is the corners' average, not the middle of their
  // box at 127.5. The radius reaches the corner (255, 0).
  EXPECT_EQ(frame.centre[0], 85.0f);
  EXPECT_EQ(frame.centre[1], 85.0f);
  EXPECT_FLOAT_EQ(frame.radius, 190.065778f);  // sqrt(170^2 + 85^2)
  // Every corner is white, so no vertex colour is used.
  EXPECT_EQ(slot.objects[0].usesVertexColour, 0);
}

TEST_F(SceneObjectTest, BuiltGroupsOfEachKindBecomeTheirTriangles) {
  // Vertices told apart by x, which packs exactly over 0..255.
  const auto vertex = [this](float x) { scene.AddVertex(x, x == 51.0f || x == 153.0f ? 10.0f : 0.0f, 0, 0, 0, 0); };
  scene.BeginObject(6, 0);
  for (float x : {0.0f, 51.0f, 102.0f}) vertex(x);
  // Kind 2 starts a fan: 0, 51, 102, 153 give the triangles 0-51-102 and 0-102-153, each sharing
  // the first vertex.
  scene.NewGroup(2);
  for (float x : {0.0f, 51.0f, 102.0f, 153.0f}) vertex(x);
  // Kind 1 starts a strip, and its second triangle takes its first two corners swapped, 204 then
  // 153.
  scene.NewGroup(1);
  for (float x : {102.0f, 153.0f, 204.0f, 255.0f}) vertex(x);
  scene.EndObject();
  std::vector<float> xs;
  for (const MeshVertex& corner : scene.slots[6].objects[0].frames[0].triangles) xs.push_back(corner.position[0]);
  // The list's one triangle, the fan's two, the strip's two.
  EXPECT_EQ(xs, (std::vector<float>{0, 51, 102, 0, 51, 102, 0, 102, 153, 102, 153, 204, 204, 153, 255}));
}

TEST_F(SceneObjectTest, NormalsModeZeroKeepsTheBuiltNormals) {
  // packed[1] is the first vertex, after the group marker at packed[0].
  scene.normalsMode = 0;
  scene.BeginObject(9, 1);
  scene.AddVertex(0, 0, 0, 0, 0, 0);
  scene.AddVertex(2, 0, 0, 0, 0, 0);
  scene.AddVertex(0, 2, 0, 0, 0, 0);
  scene.EndObject();
  // A built vertex has a zero normal, which looks up table entry 0.
  EXPECT_EQ(scene.slots[9].objects[0].frames[0].packed[1].normalIndex, 0);
}

TEST_F(SceneObjectTest, SlotNumbersOutsideTheTableDoNothing) {
  for (int32_t slot : {-1, 4096, 1 << 30}) {
    // Each out-of-range slot leaves no build open and makes saving and loading answer 0 without
    // creating the file.
    scene.BeginObject(slot, 1);
    scene.AddVertex(1, 2, 3, 0, 0, 0);
    scene.EndObject();
    EXPECT_EQ(scene.currentBuildSlot, -1);
    EXPECT_EQ(scene.SaveObject("out.qxo", slot), 0);
    EXPECT_EQ(scene.LoadObject(slot, "out.qxo"), 0);
  }
  EXPECT_FALSE(Exists("out.qxo"));
}

TEST_F(SceneObjectTest, SavingASlotWithoutAnObjectWritesNothing) {
  EXPECT_EQ(scene.SaveObject("out.qxo", 12), 0);
  EXPECT_FALSE(Exists("out.qxo"));
}

TEST_F(SceneObjectTest, SavingToAFileThatCannotBeWrittenAnswersZero) {
  scene.BeginObject(12, 1);
  // A begun and ended build gives slot 12 an object, so the save gets as far as opening the file.
  scene.EndObject();
  testing::internal::CaptureStdout();
  EXPECT_EQ(scene.SaveObject("no/such/directory.qxo", 12), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("can't write to file: no/such/directory.qxo\n"), std::string::npos);
}

// Loading into the slot being built empties it: the build ends there, and
// later vertices and the end of the build touch nothing.
TEST_F(SceneObjectTest, LoadingIntoTheSlotBeingBuiltEndsTheBuild) {
  scene.BeginObject(4, 1);
  scene.AddVertex(1, 2, 3, 0, 0, 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(scene.LoadObject(4, "missing.qxo"), 0);
  // The load's failure message is captured only to keep it out of the test output.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(scene.currentBuildSlot, -1);
  scene.AddVertex(4, 5, 6, 0, 0, 0);
  scene.EndObject();
  EXPECT_EQ(scene.slots[4].valid, 0);
  ASSERT_EQ(scene.slots[4].objects.size(), 1u);
  EXPECT_TRUE(scene.slots[4].objects[0].frames.empty());
}

TEST_F(SceneObjectTest, ASecondBeginMovesTheBuildAndLeavesTheFirstUnfinished) {
  // Slot 1 keeps its marker and one vertex and is never marked valid.
  scene.BeginObject(1, 1);
  scene.AddVertex(1, 2, 3, 0, 0, 0);
  scene.BeginObject(2, 1);
  scene.AddVertex(1, 2, 3, 0, 0, 0);
  EXPECT_EQ(scene.currentBuildSlot, 2);
  EXPECT_EQ(scene.slots[1].valid, 0);
  EXPECT_EQ(Built(1).size(), 2u);
  EXPECT_EQ(Built(2).size(), 2u);
}

}  // namespace
