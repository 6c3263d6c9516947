// Display lists of compiled objects: one per frame, recorded again into
// the object's own lists, and the lists of objects that went reused, so a
// program that rebuilds or reloads objects does not make the GL's list
// table grow.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scene3d/velloris3d.h"
#include "swgl/swr_context.h"
#include "tests/scene3d/qxo_samples.h"
#include "tests/support/scratch_directory.h"

namespace {

class DisplayListsTest : public ScratchDirectoryTest {
 protected:
  void Build(int32_t slot) {
    scene.BeginObject(slot, 1);
    scene.AddVertex(0, 0, 0, 0, 0, 0x0000FF);
    scene.AddVertex(1, 0, 0, 0, 0, 0x0000FF);
    scene.AddVertex(0, 1, 0, 0, 0, 0x0000FF);
    scene.EndObject();
  }
  const SwrBatch& ListOf(int32_t slot, size_t frame) {
    return gSwrContext.lists[static_cast<size_t>(scene.slots[slot].objects[0].displayLists.at(frame))];
  }

  Velloris3D scene{nullptr};
};

// The recording buffer serves every frame: a later frame with more
// triangles than frame 0 must fit in it.
TEST_F(DisplayListsTest, EveryFrameIsRecordedWhateverItsTriangleCount) {
  WriteFile("frames.qxo", FramesFile({{0, 1, 1, 1, 0, 1, 1}, {0, 1, 1, 1, 1, 1, 1}}));
  ASSERT_EQ(scene.LoadObject(0, "frames.qxo"), 1);
  EXPECT_EQ(ListOf(0, 0).vertices.size(), 3u);
  EXPECT_EQ(ListOf(0, 1).vertices.size(), 6u);
  EXPECT_EQ(ListOf(0, 1).vertices[5].x, 6 << 16);
}

TEST_F(DisplayListsTest, RebuildingAnObjectRecordsIntoItsOwnLists) {
  Build(0);
  const std::vector<int32_t> lists = scene.slots[0].objects[0].displayLists;
  const size_t tableSize = gSwrContext.lists.size();
  for (int i = 0; i < 5; ++i) Build(0);
  EXPECT_EQ(scene.slots[0].objects[0].displayLists, lists);
  EXPECT_EQ(gSwrContext.lists.size(), tableSize);
  EXPECT_EQ(ListOf(0, 0).vertices.size(), 3u);
}

TEST_F(DisplayListsTest, ReloadingAndReplacingObjectsReusesTheirLists) {
  WriteFile("tri.qxo", AsText(kTriangleFile));
  WriteFile("scene.qxw", ";QXW\n[objects]\ncount=3\n1=tri.qxo\n2=tri.qxo\n3=tri.qxo\n");
  ASSERT_EQ(scene.LoadObject(1, "tri.qxo"), 1);
  ASSERT_EQ(scene.LoadObject(2, "scene.qxw"), 1);
  const size_t tableSize = gSwrContext.lists.size();
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(scene.LoadObject(1, "tri.qxo"), 1);
    ASSERT_EQ(scene.LoadObject(2, "scene.qxw"), 1);
  }
  // The slot of three objects becomes one built object, whose list is one
  // of theirs; building in another slot takes one of theirs too.
  Build(2);
  Build(3);
  EXPECT_EQ(gSwrContext.lists.size(), tableSize);
  EXPECT_EQ(ListOf(3, 0).vertices.size(), 3u);
  EXPECT_NE(scene.slots[3].objects[0].displayLists, scene.slots[2].objects[0].displayLists);
  EXPECT_NE(scene.slots[3].objects[0].displayLists, scene.slots[1].objects[0].displayLists);
}

}  // namespace
