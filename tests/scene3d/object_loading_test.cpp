#include <gtest/gtest.h>
#include <png.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "scene3d/velloris3d.h"
#include "swgl/swr_context.h"
#include "tests/scene3d/qxo_samples.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/png_file.h"
#include "tests/support/scratch_directory.h"

namespace {

class ObjectLoadingTest : public ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    ASSERT_EQ(mkdir("data", 0755), 0);
    WriteFile("data/tri.qxo", AsText(kTriangleFile));
    WriteFile("data/square.txt", kSquare);
    const uint8_t pixels[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(WritePngFile("data/wood.png", 2, 2, PNG_FORMAT_RGBA, pixels));
  }

  int Load(int32_t slot, const std::string& name) {
    testing::internal::CaptureStdout();
    const int result = scene.LoadObject(slot, name.c_str());
    printed = testing::internal::GetCapturedStdout();
    return result;
  }

  Velloris3D scene{nullptr};
  std::string printed;
};

TEST_F(ObjectLoadingTest, AMultiObjectFileLoadsItsObjectsFromItsOwnDirectory) {
  WriteFile("data/scene.qxw",
            ";QXW two objects\r\n"
            "[textures]\r\n"
            "count=2\r\n"
            "1=wood.png\r\n"
            "2=missing.png\r\n"
            "[OBJECTS]\r\n"
            "COUNT=3\r\n"
            "1=tri.qxo\r\n"
            "1ta=2\r\n"
            "1TB=1\r\n"
            "2=square.txt\r\n"
            "2ta=-1\r\n"
            "3=missing.qxo\r\n"
            "3ta=0\r\n");
  ASSERT_EQ(Load(5, "data/scene.qxw"), 1);
  const ObjectSlot& slot = scene.slots[5];
  EXPECT_EQ(slot.valid, 1);
  EXPECT_EQ(slot.multi, 1);
  EXPECT_EQ(slot.textures.size(), 2u);
  ASSERT_EQ(slot.objects.size(), 3u);
  // Compiled, with bounds.
  EXPECT_EQ(slot.objects[0].frames[0].triangles.size(), 3u);
  EXPECT_FLOAT_EQ(slot.objects[0].frames[0].radius, 1.4907120f);
  ASSERT_EQ(slot.objects[1].frames.size(), 2u);
  EXPECT_EQ(slot.objects[1].frames[1].triangles.size(), 6u);
  EXPECT_EQ(slot.objects[1].frames[1].centre[2], 255.0f);
  EXPECT_TRUE(slot.objects[2].frames.empty());
  // Texture numbers counted from 0; 0, negative and missing ones as they are.
  const int32_t textureA[] = {1, -1, 0};
  const int32_t textureB[] = {0, 0, 0};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(slot.objects[i].textureA, textureA[i]) << i;
    EXPECT_EQ(slot.objects[i].textureB, textureB[i]) << i;
  }
}

TEST_F(ObjectLoadingTest, ANameWithoutDirectoryLooksTheFilesUpAsListed) {
  WriteFile("tri.qxo", AsText(kTriangleFile));
  WriteFile("scene.qxw", ";QXW\n[objects]\ncount=1\n1=tri.qxo\n");
  ASSERT_EQ(Load(0, "scene.qxw"), 1);
  ASSERT_EQ(scene.slots[0].objects.size(), 1u);
  EXPECT_EQ(scene.slots[0].objects[0].frames.size(), 1u);
  EXPECT_TRUE(scene.slots[0].textures.empty());
}

TEST_F(ObjectLoadingTest, AFileWithoutObjectsStillMakesAValidMultiObjectSlot) {
  WriteFile("data/empty.qxw", ";QXW\n[textures]\ncount=1\n1=wood.png\n");
  ASSERT_EQ(Load(1, "data/empty.qxw"), 1);
  EXPECT_EQ(scene.slots[1].valid, 1);
  EXPECT_EQ(scene.slots[1].multi, 1);
  EXPECT_TRUE(scene.slots[1].objects.empty());
  EXPECT_EQ(scene.slots[1].textures.size(), 1u);
}

// The objects' count is held to the highest number that has a key, however
// long: the sub-objects before it whose keys are missing stay empty. The textures'
// count is held to the keys the section has. Negative counts read as 0.
TEST_F(ObjectLoadingTest, CountsAreHeldToTheKeysPresent) {
  struct Case {
    const char* file;
    size_t objects;
    size_t loadedObject;  // the one element that holds tri.qxo
  };
  const Case cases[] = {
      {";QXW\n[objects]\ncount=3\n3=tri.qxo\n", 3, 2},
      {";QXW\n[objects]\ncount=2000000000\n1=tri.qxo\n", 1, 0},
      {";QXW\n[objects]\ncount=4\n2=tri.qxo\n2ta=1\n03=tri.qxo\n5=tri.qxo\n", 4, 1},
      {";QXW\n[objects]\ncount=2\n[objects]\n1=tri.qxo\n2=tri.qxo\n", 0, 0},
      // A key past the int32 range still names a number past the count.
      {";QXW\n[objects]\ncount=3\n2=tri.qxo\n3999999999999999=x\n", 3, 1},
  };
  for (const Case& c : cases) {
    WriteFile("data/counts.qxw", c.file);
    ASSERT_EQ(Load(2, "data/counts.qxw"), 1) << c.file;
    ASSERT_EQ(scene.slots[2].objects.size(), c.objects) << c.file;
    for (size_t i = 0; i < c.objects; ++i) {
      EXPECT_EQ(scene.slots[2].objects[i].frames.size(), i == c.loadedObject ? 1u : 0u) << c.file << " object " << i;
    }
  }
  WriteFile("data/textures.qxw", ";QXW\n[textures]\ncount=1e9\n1=wood.png\n[objects]\ncount=-1\n1=tri.qxo\n");
  ASSERT_EQ(Load(2, "data/textures.qxw"), 1);
  EXPECT_LE(scene.slots[2].textures.size(), 2u);
  EXPECT_TRUE(scene.slots[2].objects.empty());
  WriteFile("data/textures.qxw", ";QXW\n[textures]\ncount=-4\n");
  ASSERT_EQ(Load(2, "data/textures.qxw"), 1);
  EXPECT_TRUE(scene.slots[2].textures.empty());
}

TEST_F(ObjectLoadingTest, LoadingReplacesWhatTheSlotHeld) {
  WriteFile("data/scene.qxw", ";QXW\n[objects]\ncount=2\n1=tri.qxo\n2=tri.qxo\n");
  ASSERT_EQ(Load(3, "data/scene.qxw"), 1);
  ASSERT_EQ(Load(3, "data/tri.qxo"), 1);
  EXPECT_EQ(scene.slots[3].multi, 0);
  EXPECT_EQ(scene.slots[3].objects.size(), 1u);
  EXPECT_TRUE(scene.slots[3].textures.empty());
}

TEST_F(ObjectLoadingTest, ShortOrUnreadableSingleFilesLeaveTheSlotInvalid) {
  WriteFile("short.qxw", ";QX");
  EXPECT_EQ(Load(4, "short.qxw"), 0);
  EXPECT_EQ(printed, "# read error\nshort.qxw\n");
  EXPECT_EQ(scene.slots[4].valid, 0);
  ASSERT_EQ(scene.slots[4].objects.size(), 1u);
  EXPECT_TRUE(scene.slots[4].objects[0].frames.empty());
  EXPECT_EQ(Load(4, "nothing.qxo"), 0);
  EXPECT_EQ(scene.slots[4].valid, 0);
}

// A small text file whose compiled form needs gigabytes: one face of 4000
// corners, repeated in each of 1000 frames.
std::string GreedyTextObject() {
  std::string text = "QXOA 1 0 1 0 0 0 4000";
  for (int i = 0; i < 4000; ++i) text += " 0 0";
  text += " 1000";
  for (int i = 0; i < 1000; ++i) text += " 0";
  return text + "\n";
}

// The address space the process has mapped now, in bytes.
rlim_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Loads the greedy object under an address-space limit it cannot fit in,
// then a small one into the same slot; exits 0 when both went as they
// should, else names what did not.
[[noreturn]] void LoadGreedyObjectUnderLimit(Velloris3D& scene) {
  dup2(STDERR_FILENO, STDOUT_FILENO);
  SwrInit(nullptr, nullptr, 0);
  const rlim_t limit = MappedBytes() + (rlim_t{800} << 20);
  const rlimit lowered{limit, limit};
  if (setrlimit(RLIMIT_AS, &lowered) != 0) std::_Exit(2);
  std::vector<const char*> faults;
  if (scene.LoadObject(0, "greedy.qxo") != 0) faults.push_back("the greedy load gave 1");
  if (!scene.slots[0].objects.empty() || scene.slots[0].valid != 0) faults.push_back("the slot kept objects");
  if (gSwrContext.currentList != -1) faults.push_back("the GL is still recording a list");
  if (scene.LoadObject(0, "data/tri.qxo") != 1 || scene.slots[0].objects.size() != 1 ||
      scene.slots[0].objects[0].frames[0].triangles.size() != 3) {
    faults.push_back("the slot did not take a small object afterwards");
  }
  for (const char* fault : faults) std::printf("fault: %s\n", fault);
  std::fflush(stdout);
  std::_Exit(faults.empty() ? 0 : 1);
}

#if defined(__SANITIZE_ADDRESS__)
#define MORVANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANE_ADDRESS_SANITIZER 1
#endif
#endif

TEST_F(ObjectLoadingTest, RunningOutOfMemoryWhileCompilingLeavesTheSlotEmptyAndUsable) {
#ifdef MORVANE_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
  WriteFile("greedy.qxo", GreedyTextObject());
  EXPECT_EXIT(LoadGreedyObjectUnderLimit(scene), testing::ExitedWithCode(0), "# malloc error\ngreedy.qxo\n");
}

// Whether the slot holds nothing loaded: not valid, no object with frames.
bool EmptySlot(const ObjectSlot& slot) {
  if (slot.valid != 0) return false;
  for (const MeshObjectX& object : slot.objects) {
    if (!object.frames.empty()) return false;
  }
  return true;
}

// The display lists the slot's objects hold.
size_t ListsUsed(const ObjectSlot& slot) {
  size_t lists = 0;
  for (const MeshObjectX& object : slot.objects) lists += object.displayLists.size();
  return lists;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// For n = 1, 2, ... a load of `name` into slot 0 that runs out of memory
// at its n-th allocation, until a load needs fewer; with `heldFirst` the
// slot takes the object (compiled, so with display lists) before each.
// Each load that ran out must report "# malloc error" and either give 0,
// its own report last and the slot empty, or (a sub-object that could not
// be loaded) give 1 with the slot valid; no list may be left recording.
// The last load must fill the slot, the GL holding no more lists than the
// slot's objects use. Exits 0 when all went so, else names what did not.
[[noreturn]] void LoadRunningOutAtEachAllocation(Velloris3D& scene, const std::string& name, bool heldFirst) {
  SwrInit(nullptr, nullptr, 0);
  const std::string report = "# malloc error\n" + name + "\n";
  std::vector<std::string> faults;
  const auto fault = [&faults](size_t n, const std::string& what) {
    faults.push_back(std::to_string(n) + ": " + what);
  };
  for (size_t n = 1; faults.empty(); ++n) {
    testing::internal::CaptureStdout();
    if (heldFirst && scene.LoadObject(0, name.c_str()) != 1) fault(n, "the slot did not take the object first");
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    int result = 0;
    bool ranOut = false;
    {
      const FailingAllocation failing(n);
      result = scene.LoadObject(0, name.c_str());
      ranOut = failing.Happened();
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    const ObjectSlot& slot = scene.slots[0];
    if (!ranOut) {
      if (result != 1 || EmptySlot(slot)) fault(n, "the slot did not take the object");
      if (gSwrContext.lists.size() != ListsUsed(slot)) fault(n, "the GL lost lists to the failed loads");
      break;
    }
    if (printed.find("# malloc error\n") == std::string::npos) fault(n, "no report, but: " + printed);
    if (result == 0 && (!EndsWith(printed, report) || !EmptySlot(slot))) fault(n, "a failed load left the slot full");
    if (result == 1 && slot.valid != 1) fault(n, "a load gave 1 with the slot invalid");
    if (gSwrContext.currentList != -1) fault(n, "the GL is still recording a list");
  }
  for (const std::string& what : faults) std::fprintf(stderr, "fault %s\n", what.c_str());
  std::_Exit(faults.empty() ? 0 : 1);
}

// Discarding the slot's old object gives its display lists back, and so do
// the sub-objects already loaded when a later one fails: giving lists back
// must never fail, or running out of memory would end the program. Each
// case runs in a child of its own, started afresh, so that the list pool
// starts there as it does in a program: the first case's first load is a
// binary object of three display lists replaced by one whose first
// allocation fails.
TEST_F(ObjectLoadingTest, RunningOutOfMemoryAtAnyAllocationOfALoadLeavesTheSlotEmptyAndUsable) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WriteFile("frames.qxo", FramesFile({{0, 1, 1, 1}, {0, 1, 1, 1}, {0, 1, 1, 1}}));
  WriteFile("scene.qxw", ";QXW\n[objects]\ncount=2\n1=frames.qxo\n2=frames.qxo\n");
  struct Case {
    const char* name;
    bool heldFirst;
  };
  const Case cases[] = {{"frames.qxo", true}, {"scene.qxw", true}, {"scene.qxw", false}};
  for (const Case& c : cases) {
    EXPECT_EXIT(LoadRunningOutAtEachAllocation(scene, c.name, c.heldFirst), testing::ExitedWithCode(0), "")
        << c.name << (c.heldFirst ? " over itself" : " into an empty slot");
  }
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
