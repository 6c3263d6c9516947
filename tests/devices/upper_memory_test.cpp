/*
 * Tests the upper memory allocator, which hands out runs of 1 KB blocks from a mapped window
 * starting at gUpperBlockMap.base. UpperMalloc rounds a request up to whole blocks and takes the
 * first free stretch long enough, jumping reserved stretches; a failure prints to stdout.
 * UpperFree and GetUpperSize take addresses inside the window and complain on stderr about others.
 * UpperInit maps the window and UpperShutdown unmaps it.
 */
#include "devices/upper_memory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint32_t kKb = 1024;

class UpperMemoryTest : public testing::Test {
 protected:
  // Every test starts from a freshly mapped, empty block map.
  void SetUp() override {
    UpperShutdown();
    UpperInit();
    base_ = gUpperBlockMap.base;
    ASSERT_NE(base_, nullptr);
  }

  // Blocks are 1024 bytes each, counted from the window base.
  uint8_t* Block(uint32_t index) const { return base_ + index * kKb; }

  uint8_t* base_ = nullptr;
};

TEST_F(UpperMemoryTest, HandsOutRunsOfWholeBlocksFirstFit) {
  // One byte still takes a whole block. 1025 bytes take blocks 2 and 3, so the next single block
  // lands at 4.
  EXPECT_EQ(UpperMalloc(1), Block(0));
  EXPECT_EQ(UpperMalloc(1024), Block(1));
  void* twoBlocks = UpperMalloc(1025);
  EXPECT_EQ(twoBlocks, Block(2));
  EXPECT_EQ(GetUpperSize(twoBlocks), 2048);
  EXPECT_EQ(UpperMalloc(1), Block(4));
}

TEST_F(UpperMemoryTest, FreedRunIsReusedFirst) {
  void* first = UpperMalloc(100);
  UpperMalloc(100);
  UpperFree(first);
  EXPECT_EQ(UpperMalloc(100), first);
}

TEST_F(UpperMemoryTest, ImpossibleRequestsFailWithTheMessage) {
  // 0 bytes wraps to more blocks than there are; more than 16 MB finds no
  // stretch long enough on a fresh map, since the reserved runs cut it.
  const uint32_t sizes[] = {0, (16384 + 1) * kKb, 0xFFFFFFFF};
  for (uint32_t size : sizes) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(UpperMalloc(size), nullptr) << size;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "UpperMalloc out of mem!") << size;
  }
}

TEST_F(UpperMemoryTest, RunsJumpOverTheReservedStretches) {
  // Fill everything up to the last free stretch, blocks 22560..32767.
  struct Fill {
    uint32_t blocks;
    uint32_t expectedFirst;
  };
  // The expected starts imply skipped stretches at blocks 16384..16895, 17412..17561, 19972..20121
  // and 22528..22559. The last free stretch holds 10208 blocks.
  const Fill fills[] = {{16384, 0}, {500, 16896}, {16, 17396}, {2410, 17562}, {2406, 20122}};
  for (const Fill& fill : fills) EXPECT_EQ(UpperMalloc(fill.blocks * kKb), Block(fill.expectedFirst));

  testing::internal::CaptureStdout();
  EXPECT_EQ(UpperMalloc(10209 * kKb), nullptr);  // one block beyond the last
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "UpperMalloc out of mem!");
  // Exactly fills the last stretch, after which not even one block is left.
  EXPECT_EQ(UpperMalloc(10208 * kKb), Block(22560));
  EXPECT_EQ(UpperMalloc(1), nullptr);
}

TEST_F(UpperMemoryTest, FreeingInsideARun) {
  void* run = UpperMalloc(3 * kKb);
  // Both addresses are reported. Only the one inside the run's first block releases the run, after
  // which its size reads 0.
  testing::internal::CaptureStderr();
  UpperFree(static_cast<uint8_t*>(run) + 1536);  // second block: nothing to release
  EXPECT_EQ(GetUpperSize(run), 3072);
  UpperFree(static_cast<uint8_t*>(run) + 512);  // first block: released
  EXPECT_EQ(GetUpperSize(run), 0);
  char expected[128];
  std::snprintf(expected, sizeof expected, "delete error: %p\ndelete error: %p\n",
                static_cast<void*>(static_cast<uint8_t*>(run) + 1536),
                static_cast<void*>(static_cast<uint8_t*>(run) + 512));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
}

TEST_F(UpperMemoryTest, AddressesOutsideTheWindowAreRefused) {
  void* run = UpperMalloc(kKb);
  int onTheStack = 0;
  // base_ + 0x2000000 is the first byte past the window's 32768 blocks of 1 KB.
  void* outside[] = {&onTheStack, base_ - 1, base_ + 0x2000000};
  for (void* address : outside) {
    testing::internal::CaptureStderr();
    UpperFree(address);
    EXPECT_EQ(GetUpperSize(address), -1);
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  "UpperFree of not UpperMalloced mem: %p\nGetUpperSize of not UpperMalloced mem: %p\n", address,
                  address);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
  }
  EXPECT_EQ(GetUpperSize(run), 1024);
}

TEST_F(UpperMemoryTest, CallocClearsTheRequestedBytes) {
  auto* dirty = static_cast<uint8_t*>(UpperMalloc(kKb));
  std::fill(dirty, dirty + kKb, 0xAB);
  // Freeing does not clear the block, so it still holds 0xAB when UpperCalloc hands it out again.
  UpperFree(dirty);
  auto* clean = static_cast<uint8_t*>(UpperCalloc(100));
  ASSERT_EQ(clean, dirty);
  EXPECT_EQ(std::count(clean, clean + 100, 0), 100);
  EXPECT_EQ(clean[100], 0xAB);  // only the requested bytes
}

TEST_F(UpperMemoryTest, PhysicalAddressesAndASecondInit) {
  // A physical address is the window offset plus 0x2000000, as both checks show.
  EXPECT_EQ(UpperToPhysical(base_), 0x2000000u);
  EXPECT_EQ(UpperToPhysical(base_ + 0x1101000), 0x3101000u);  // display page 0
  void* run = UpperMalloc(kKb);
  // A second UpperInit keeps the existing map: the run keeps its size and block 0 stays taken.
  UpperInit();
  EXPECT_EQ(GetUpperSize(run), 1024);
  EXPECT_EQ(UpperMalloc(1), Block(1));
}

TEST_F(UpperMemoryTest, NothingIsHandedOutWhileUnmapped) {
  // After UpperShutdown a request finds no map and fails with the usual message.
  UpperShutdown();
  testing::internal::CaptureStdout();
  EXPECT_EQ(UpperMalloc(1), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "UpperMalloc out of mem!");
}

}  // namespace
