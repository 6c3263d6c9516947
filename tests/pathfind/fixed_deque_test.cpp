/*
 * Checks a fixed-capacity ring of ints against plain vectors. Fill allocates the ring and moves
 * its start slot on by pushing and erasing dummy values, so that inserts and erases are also tried
 * with the stored run wrapping past the end of storage. Contents reads the ring by logical index
 * through At. The tests also pin the edge rules: a full ring refuses pushes and inserts, and
 * indices past the size are refused. A pop on an empty ring gives 0, and a ring never allocated
 * takes nothing.
 */
#include "pathfind/fixed_deque.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads from logical index 0 up, wherever the ring starts, so comparisons ignore where the values
// physically sit.
std::vector<int> Contents(FixedDeque<int>& ring) {
  std::vector<int> values;
  for (uint32_t i = 0; i < ring.Size(); ++i) values.push_back(ring.At(i));
  return values;
}

// A ring of the capacity holding the values, moved on by shift pushes and
// pops so that it starts at slot shift.
void Fill(FixedDeque<int>& ring, uint32_t capacity, uint32_t shift, const std::vector<int>& values) {
  ring.Allocate(capacity);
  // Each push followed by an erase moves the start one slot on and leaves the ring empty. With
  // shift 3 and capacity 5, the values 1 to 4 then sit in slots 3, 4, 0 and 1.
  for (uint32_t i = 0; i < shift; ++i) {
    ring.PushBack(0);
    ring.Erase(0);
  }
  // An ASSERT inside a void helper returns only from Fill, so the calling test keeps running.
  for (int v : values) ASSERT_TRUE(ring.PushBack(v));
}

TEST(FixedDequeTest, PushesAndPopsAtTheBack) {
  FixedDeque<int> ring;
  ring.Allocate(3);
  EXPECT_TRUE(ring.Empty());
  EXPECT_TRUE(ring.PushBack(1));
  EXPECT_TRUE(ring.PushBack(2));
  EXPECT_TRUE(ring.PushBack(3));
  EXPECT_TRUE(ring.Full());
  EXPECT_FALSE(ring.PushBack(4));
  EXPECT_EQ(ring.PopBack(), 3);
  EXPECT_EQ(ring.PopBack(), 2);
  EXPECT_EQ(ring.PopBack(), 1);
  EXPECT_TRUE(ring.Empty());
  // Head equals Tail here, when the ring is empty, and also when it is full, as
  // MiddleInsertionCanFillTheRing checks.
  EXPECT_EQ(ring.Head(), ring.Tail());
}

// Every start slot, size and index of a ring of 5, beside a vector.
TEST(FixedDequeTest, InsertionsKeepTheOrderWhereverTheRingStarts) {
  for (uint32_t shift = 0; shift < 5; ++shift) {
    for (int size = 0; size < 5; ++size) {
      // The index runs up to the size itself, so inserting at the end is covered too: 5 shifts
      // times 15 size and index pairs make 75 cases.
      for (int index = 0; index <= size; ++index) {
        std::vector<int> expected;
        for (int v = 1; v <= size; ++v) expected.push_back(v);
        FixedDeque<int> ring;
        Fill(ring, 5, shift, expected);
        EXPECT_TRUE(ring.Insert(index, 9));
        expected.insert(expected.begin() + index, 9);
        EXPECT_EQ(Contents(ring), expected) << "shift " << shift << " size " << size << " index " << index;
      }
    }
  }
}

TEST(FixedDequeTest, MiddleInsertionCanFillTheRing) {
  for (uint32_t index : {1u, 2u}) {
    FixedDeque<int> ring;
    Fill(ring, 4, 0, {1, 2, 3});
    EXPECT_TRUE(ring.Insert(index, 9));
    EXPECT_TRUE(ring.Full());
    EXPECT_EQ(ring.Head(), ring.Tail());
    const std::vector<int> full = index == 1 ? std::vector<int>{1, 9, 2, 3} : std::vector<int>{1, 2, 9, 3};
    EXPECT_EQ(Contents(ring), full);
    // Once the ring is full, inserts at the front, in the middle and past the end all fail, and
    // the contents stay as they were.
    for (uint32_t again : {0u, 2u, 4u}) EXPECT_FALSE(ring.Insert(again, 7)) << again;
    EXPECT_FALSE(ring.PushBack(7));
    EXPECT_EQ(Contents(ring), full);
  }
}

TEST(FixedDequeTest, ErasureKeepsTheOrderWhereverTheRingStarts) {
  for (uint32_t shift = 0; shift < 5; ++shift) {
    for (int size = 1; size <= 5; ++size) {
      // The index stays below the size, since a position equal to the size is valid for an insert
      // but not for an erase.
      for (int index = 0; index < size; ++index) {
        std::vector<int> expected;
        for (int v = 1; v <= size; ++v) expected.push_back(v);
        FixedDeque<int> ring;
        Fill(ring, 5, shift, expected);
        EXPECT_TRUE(ring.Erase(index));
        expected.erase(expected.begin() + index);
        EXPECT_EQ(Contents(ring), expected) << "shift " << shift << " size " << size << " index " << index;
      }
    }
  }
}

TEST(FixedDequeTest, ErasingTheLastElementEmptiesTheRing) {
  FixedDeque<int> ring;
  // Shift 2 on capacity 3 puts the lone value in the last slot; once that value is erased, the
  // empty ring must still accept a push.
  Fill(ring, 3, 2, {5});
  EXPECT_TRUE(ring.Erase(0));
  EXPECT_TRUE(ring.Empty());
  EXPECT_EQ(ring.Size(), 0u);
  EXPECT_TRUE(ring.PushBack(6));
  EXPECT_EQ(Contents(ring), (std::vector<int>{6}));
}

TEST(FixedDequeTest, IndicesBeyondTheSizeAreRefused) {
  FixedDeque<int> ring;
  Fill(ring, 5, 2, {1, 2});
  // 5 and 7 land on the slots of the tail and the head.
  for (uint32_t index : {3u, 5u, 7u}) EXPECT_FALSE(ring.Insert(index, 9)) << index;
  // Index 2 equals the size. Indices 5 and 6, taken modulo the capacity from start slot 2, would
  // land on the two stored values in slots 2 and 3; all three are refused.
  for (uint32_t index : {2u, 5u, 6u}) EXPECT_FALSE(ring.Erase(index)) << index;
  EXPECT_EQ(Contents(ring), (std::vector<int>{1, 2}));

  FixedDeque<int> empty;
  empty.Allocate(2);
  EXPECT_FALSE(empty.Erase(0));
  // PopBack on an empty ring gives 0 and leaves the ring empty.
  EXPECT_EQ(empty.PopBack(), 0);
  EXPECT_TRUE(empty.Empty());
}

// Without Allocate the ring has no capacity, so it reports empty yet accepts nothing.
TEST(FixedDequeTest, RingWithoutStorageTakesNothing) {
  FixedDeque<int> ring;
  EXPECT_TRUE(ring.Empty());
  EXPECT_FALSE(ring.PushBack(1));
  EXPECT_FALSE(ring.Insert(0, 1));
  EXPECT_TRUE(ring.Empty());
}

TEST(FixedDequeTest, ClearEmptiesAndAllocateResizes) {
  FixedDeque<int> ring;
  Fill(ring, 3, 1, {1, 2, 3});
  ring.Clear();
  EXPECT_TRUE(ring.Empty());
  // Clear resets both indices to 0, not just the count. A later Allocate gives a ring that fills
  // to its new capacity of 6.
  EXPECT_EQ(ring.Head(), 0u);
  EXPECT_EQ(ring.Tail(), 0u);
  ring.Allocate(6);
  for (int v = 0; v < 6; ++v) EXPECT_TRUE(ring.PushBack(v));
  EXPECT_TRUE(ring.Full());
}

}  // namespace
