/*
 * Checks the node pool. Take answers null before Init and again once every node is handed out.
 * GiveBack lowers NextFree so that the latest nodes come out again. An Init with zero or a
 * negative count answers 0 and keeps the pool, while a valid Init starts it over.
 */
#include "pathfind/node_factory.h"

#include <gtest/gtest.h>

namespace {

TEST(NodeFactoryTest, HandsOutEachNodeOnceThenNone) {
  NodeFactory pool;
  EXPECT_EQ(pool.Take(), nullptr);
  ASSERT_EQ(pool.Init(3), 1);
  Node* first = pool.Take();
  Node* second = pool.Take();
  Node* third = pool.Take();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_EQ(pool.Take(), nullptr);
  EXPECT_EQ(pool.NextFree(), 3);
}

TEST(NodeFactoryTest, GivingBackReusesTheLastNodesAndStopsAtZero) {
  NodeFactory pool;
  ASSERT_EQ(pool.Init(4), 1);
  pool.Take();
  Node* second = pool.Take();
  pool.GiveBack(1);
  EXPECT_EQ(pool.Take(), second);
  // Giving back more nodes than were taken stops NextFree at 0.
  pool.GiveBack(10);
  EXPECT_EQ(pool.NextFree(), 0);
}

TEST(NodeFactoryTest, InitWithNothingKeepsTheOldPool) {
  NodeFactory pool;
  ASSERT_EQ(pool.Init(2), 1);
  pool.Take();
  for (int32_t n : {0, -5}) {
    EXPECT_EQ(pool.Init(n), 0) << n;
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.NextFree(), 1);
  }
  ASSERT_EQ(pool.Init(5), 1);
  EXPECT_EQ(pool.Count(), 5);
  EXPECT_EQ(pool.NextFree(), 0);
  EXPECT_NE(pool.Take(), nullptr);
}

}  // namespace
