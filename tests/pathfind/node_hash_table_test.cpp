/*
 * Checks a hash table of nodes keyed by cell. SetBits picks an even bit count of at most 24 and
 * makes 2 to that power buckets, and Index takes the low half of those bits from x and the high
 * half from y. Nodes that share a bucket form a chain. A NodeHashCursor finds, unlinks and walks
 * the nodes, where Unlink acts on the node last found. Clear hands the nodes back to a
 * NodeFactory.
 */
#include "pathfind/node_hash_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

Node MakeNode(int32_t x, int32_t y) { return Node{nullptr, x, y, 0.0f, 0.0f, nullptr}; }

TEST(NodeHashTableTest, BitsAreEvenAndAtMost24) {
  struct Case {
    uint32_t requested;
    uint32_t bits;
  };
  // Odd requests round down (25 to 24, 9 to 8, 1 to 0), and anything above 24 is capped at 24.
  const Case cases[] = {{25, 24}, {24, 24}, {9, 8}, {8, 8}, {1, 0}, {0, 0}, {0xFFFFFFFFu, 24}};
  for (const Case& c : cases) {
    NodeHashTable table;
    EXPECT_EQ(table.SetBits(c.requested), c.bits) << c.requested;
    EXPECT_EQ(table.BucketCount(), uint32_t{1} << c.bits) << c.requested;
  }
}

TEST(NodeHashTableTest, IndexPutsTheLowBitsOfXAndYSideBySide) {
  NodeHashTable table;
  table.SetBits(8);
  EXPECT_EQ(table.Index(0, 0), 0u);
  EXPECT_EQ(table.Index(5, 0), 5u);
  // With 8 bits, x gives the low 4 bits and y the next 4: (0, 1) lands at 16, and (19, 34) keeps 3
  // and 2 to give 3 + 2 * 16 = 35.
  EXPECT_EQ(table.Index(0, 1), 16u);
  EXPECT_EQ(table.Index(15, 15), 255u);
  EXPECT_EQ(table.Index(16 + 3, 32 + 2), 3u + 2u * 16u);
  table.SetBits(0);
  EXPECT_EQ(table.Index(123, 456), 0u);
}

TEST(NodeHashTableTest, InsertingTheSameNodeTwiceKeepsOneCopy) {
  NodeHashTable table;
  table.SetBits(4);
  Node node = MakeNode(1, 2);
  EXPECT_EQ(table.Insert(&node), 1);
  // A second insert of the same node answers 0 without adding it, and null is refused as well;
  // Count stays 1.
  EXPECT_EQ(table.Insert(&node), 0);
  EXPECT_EQ(table.Insert(nullptr), 0);
  EXPECT_EQ(table.Count(), 1);
}

// Bits 0 chain every node in the one bucket; bits 2 chain cells 2 apart.
TEST(NodeHashTableTest, FindAndUnlinkWorkAnywhereInAChain) {
  for (uint32_t bits : {0u, 2u}) {
    NodeHashTable table;
    table.SetBits(bits);
    Node nodes[] = {MakeNode(0, 0), MakeNode(2, 0), MakeNode(0, 2), MakeNode(2, 2), MakeNode(1, 1)};
    for (Node& n : nodes) ASSERT_EQ(table.Insert(&n), 1);

    NodeHashCursor cursor(table);
    EXPECT_EQ(cursor.Find(3, 3), nullptr) << bits;
    EXPECT_EQ(cursor.Unlink(), nullptr) << bits;
    for (int i : {1, 3, 0}) {  // the middle, the head and the end of the chain
      EXPECT_EQ(cursor.Find(nodes[i].x, nodes[i].y), &nodes[i]) << bits;
      EXPECT_EQ(cursor.Unlink(), &nodes[i]) << bits;
      EXPECT_EQ(cursor.Find(nodes[i].x, nodes[i].y), nullptr) << bits;
    }
    // Three of the five nodes are unlinked, and the two left are still found, so unlinking kept
    // the rest of each chain intact.
    EXPECT_EQ(table.Count(), 2) << bits;
    EXPECT_EQ(cursor.Find(0, 2), &nodes[2]) << bits;
    EXPECT_EQ(cursor.Find(1, 1), &nodes[4]) << bits;
  }
}

TEST(NodeHashTableTest, CursorStepsThroughEveryNode) {
  NodeHashTable table;
  table.SetBits(2);
  Node nodes[] = {MakeNode(0, 0), MakeNode(2, 0), MakeNode(1, 0), MakeNode(3, 3)};
  for (Node& n : nodes) table.Insert(&n);
  std::set<Node*> seen;
  NodeHashCursor cursor(table);
  for (Node* n = cursor.First(); n != nullptr; n = cursor.Next()) EXPECT_TRUE(seen.insert(n).second);
  EXPECT_EQ(seen.size(), 4u);

  NodeHashTable empty;
  // A table that was never given bits yields no first node.
  NodeHashCursor emptyCursor(empty);
  EXPECT_EQ(emptyCursor.First(), nullptr);
}

TEST(NodeHashTableTest, ClearHandsEveryNodeBackToThePool) {
  NodeFactory pool;
  ASSERT_EQ(pool.Init(8), 1);
  NodeHashTable table;
  table.SetBits(2);
  for (int32_t i = 0; i < 5; ++i) {
    Node* n = pool.Take();
    n->x = i;
    n->y = 0;
    table.Insert(n);
  }
  pool.Take();  // a sixth node, not in the table
  table.Clear(pool);
  // Six nodes were taken and five of them were in the table, so NextFree falls from 6 to 1; the
  // sixth node stays taken.
  EXPECT_EQ(pool.NextFree(), 1);
  EXPECT_EQ(table.Count(), 0);
  NodeHashCursor cursor(table);
  EXPECT_EQ(cursor.Find(0, 0), nullptr);
}

}  // namespace
