#include "pathfind/planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "pathfind/astar_planner.h"
#include "runtime/arrays.h"
#include "tests/pathfind/cost_grid.h"
#include "tests/support/exit_expectations.h"

namespace {

const CostGrid kSmall({"1 2 4", "# 1 1"});

TEST(PlannerInitTest, RefusesStartsAndGoalsItCannotSearch) {
  struct Case {
    const char* name;
    Cell start;
    Cell goal;
  };
  const Case cases[] = {
      {"start left of the grid", {-1, 0}, {2, 1}}, {"start right of the grid", {3, 0}, {2, 1}},
      {"start above the grid", {0, -1}, {2, 1}},   {"start below the grid", {0, 2}, {2, 1}},
      {"goal outside", {0, 0}, {2, 2}},            {"start equal to goal", {1, 1}, {1, 1}},
  };
  for (const Case& c : cases) {
    AStarPlanner planner;
    EXPECT_EQ(planner.Init(kSmall.Params(c.start, c.goal, 0.5f)), 0) << c.name;
  }
}

TEST(PlannerInitTest, ValidationFailureKeepsTheLastGrid) {
  AStarPlanner planner;
  ASSERT_EQ(planner.Init(kSmall.Params({0, 0}, {2, 1}, 0.5f)), 1);
  EXPECT_EQ(planner.Init(kSmall.Params({0, 0}, {0, 0}, 0.5f)), 0);
  EXPECT_EQ(planner.Params().goalX, 2);
  EXPECT_EQ(planner.Params().width, 3);
  planner.Reset();
  planner.Search();
  EXPECT_EQ(planner.PathLength(), 4);
}

TEST(PlannerInitTest, GridWithoutPositiveCellIsRefused) {
  for (const char* row : {"# # #", "-1 0 -2", "1e-50 # #"}) {
    const CostGrid grid({row});
    AStarPlanner planner;
    EXPECT_EQ(planner.Init(grid.Params({0, 0}, {2, 0}, 0.5f)), 0) << row;
  }
}

TEST(PlannerInitTest, CostsBecomeOneToTwoAndWallsMinusOne) {
  AStarPlanner planner;
  ASSERT_EQ(planner.Init(kSmall.Params({0, 0}, {2, 1}, 0.5f)), 1);
  EXPECT_EQ(planner.CellCost(0, 0), 1.25f);
  EXPECT_EQ(planner.CellCost(1, 0), 1.5f);
  EXPECT_EQ(planner.CellCost(2, 0), 2.0f);
  EXPECT_EQ(planner.CellCost(0, 1), -1.0f);
  EXPECT_EQ(planner.State(), 1);
}

// NaN and costs beyond the float range (which narrow to infinity) are
// walls: taken as passable, they would poison the priorities and the
// comparisons, so the search would reopen cells for ever.
TEST(PlannerInitTest, CostsThatAreNotFiniteFloatsAreWalls) {
  // 0x1.ffffffp127 lies halfway between FLT_MAX and 2^128 and rounds to
  // infinity.
  const double unusable[] = {NAN, INFINITY, 1e39, 0x1.ffffffp127, -INFINITY};
  for (double cost : unusable) {
    CostGrid grid({"1 1 1", "1 1 1"});
    grid.costs[1] = cost;
    AStarPlanner planner;
    ASSERT_EQ(planner.Init(grid.Params({0, 0}, {2, 0}, 0.5f)), 1) << cost;
    EXPECT_EQ(planner.CellCost(1, 0), kBlockedCost) << cost;
    EXPECT_EQ(planner.CellCost(0, 0), 2.0f) << cost;
    planner.Reset();
    planner.Search();
    EXPECT_EQ(PathTo(planner.Result()), (CellPath{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}})) << cost;

    CostGrid alone({"1 1"});
    alone.costs[0] = cost;
    alone.costs[1] = cost;
    AStarPlanner refused;
    EXPECT_EQ(refused.Init(alone.Params({0, 0}, {1, 0}, 0.5f)), 0) << cost;
  }
}

// A double above FLT_MAX that still rounds to it narrows to a finite cost
// and is passable: it is the largest cost, so it normalises to 2.
TEST(PlannerInitTest, CostsThatNarrowToFltMaxAreUsed) {
  const double largest[] = {FLT_MAX, 3.4028235e38, std::nextafter(0x1.ffffffp127, 0.0)};
  for (double cost : largest) {
    CostGrid grid({"1 1"});
    grid.costs[1] = cost;
    AStarPlanner planner;
    ASSERT_EQ(planner.Init(grid.Params({0, 0}, {1, 0}, 0.5f)), 1) << cost;
    EXPECT_EQ(planner.CellCost(1, 0), 2.0f) << cost;
    planner.Reset();
    planner.Search();
    EXPECT_EQ(PathTo(planner.Result()), (CellPath{{0, 0}, {1, 0}})) << cost;
  }
}

// The closed list has a bucket for every cell, but fewer than four buckets
// per cell (beyond the 256 the path command asks for), however long and
// thin the grid; a search corner to corner still finds the straight way.
TEST(PlannerInitTest, ClosedListBucketsFollowTheCellCount) {
  const Cell sizes[] = {{1, 2}, {2, 1}, {16, 16}, {3000, 1}, {1, 3000}, {4096, 2}, {20000, 1}, {300, 300}, {512, 512}};
  for (const Cell& size : sizes) {
    const int64_t cells = int64_t{size.first} * size.second;
    const std::vector<double> costs(static_cast<size_t>(cells), 1.0);
    const PlannerParams params = PathCommandParams(size.first, size.second, costs.data(), 0.5f, 0, 0,
                                                   size.first - 1, size.second - 1);
    AStarPlanner planner;
    ASSERT_EQ(planner.Init(params), 1);
    const int64_t buckets = planner.Closed().BucketCount();
    EXPECT_GE(buckets, cells) << size.first << " x " << size.second;
    EXPECT_LE(buckets, std::max<int64_t>(256, 4 * cells - 1)) << size.first << " x " << size.second;
    planner.Reset();
    planner.Search();
    EXPECT_EQ(planner.PathLength(), size.first + size.second - 1) << size.first << " x " << size.second;
  }
}

TEST(PlannerInitTest, WeightIsClampedToZeroToOne) {
  struct Case {
    float weight;
    float used;
  };
  const Case cases[] = {{5.0f, 1.0f}, {-3.0f, 0.0f}, {NAN, 1.0f}, {0.25f, 0.25f}};
  for (const Case& c : cases) {
    AStarPlanner planner;
    ASSERT_EQ(planner.Init(kSmall.Params({0, 0}, {2, 1}, c.weight)), 1);
    EXPECT_EQ(planner.Params().weight, c.used) << c.weight;
  }
}

TEST(PlannerLifecycleTest, QueriesAndClearAccountForEveryNode) {
  AStarPlanner planner;
  EXPECT_EQ(planner.PathCost(), -1.0);
  EXPECT_EQ(planner.PathLength(), 0);
  ASSERT_EQ(planner.Init(kSmall.Params({0, 0}, {2, 1}, 0.5f)), 1);
  planner.Reset();
  EXPECT_EQ(planner.State(), 0);
  EXPECT_EQ(planner.OpenCount(), 1);
  EXPECT_EQ(planner.Search(), 1);
  EXPECT_EQ(planner.State(), 1);
  EXPECT_EQ(planner.SearchCount(), 1);
  EXPECT_EQ(PathTo(planner.Result()), (CellPath{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
  EXPECT_EQ(planner.PathLength(), 4);
  EXPECT_FLOAT_EQ(planner.PathCost(), 1.5f + 1.25f + 1.25f);
  EXPECT_EQ(planner.OpenCount() + planner.ClosedCount(), planner.Nodes().NextFree());

  planner.Clear();
  EXPECT_EQ(planner.Result(), nullptr);
  EXPECT_EQ(planner.OpenCount(), 0);
  EXPECT_EQ(planner.ClosedCount(), 0);
  EXPECT_EQ(planner.Nodes().NextFree(), 0);

  planner.Reset();
  EXPECT_EQ(planner.SearchCount(), 0);
  planner.Search();
  EXPECT_EQ(planner.PathLength(), 4);
}

TEST(PlannerLifecycleTest, NoPathLeavesNoResult) {
  const CostGrid grid({"1 # 1"});
  AStarPlanner planner;
  ASSERT_EQ(planner.Init(grid.Params({0, 0}, {2, 0}, 0.5f)), 1);
  planner.Reset();
  EXPECT_EQ(planner.Search(), 1);
  EXPECT_EQ(planner.Result(), nullptr);
  EXPECT_EQ(planner.State(), 1);
  EXPECT_EQ(planner.ClosedCount(), 1);
}

// A pool smaller than the search needs leaves the cells it cannot hold
// unvisited; a pool with no node left starts no search at all.
TEST(PlannerLifecycleTest, UsedUpPoolEndsTheSearchWithoutAPath) {
  const CostGrid grid({"1 1 1"});
  PlannerParams params = grid.Params({0, 0}, {2, 0}, 0.5f);
  params.maxNodes = 1;
  AStarPlanner planner;
  ASSERT_EQ(planner.Init(params), 1);
  planner.Reset();
  planner.Search();
  EXPECT_EQ(planner.Result(), nullptr);
  planner.Reset();
  EXPECT_EQ(planner.OpenCount(), 0);
  planner.Search();
  EXPECT_EQ(planner.Result(), nullptr);
}

TEST(PlannerLifecycleTest, SearchWithoutGridFindsNothing) {
  AStarPlanner planner;
  planner.Reset();
  EXPECT_EQ(planner.Search(), 1);
  EXPECT_EQ(planner.Result(), nullptr);
}

// Sizes are counted in 64 bits: 65536 x 65536 cells is 0 in 32 bits.
// What no pool, grid or list can hold ends the program with error 7.
TEST(PlannerInitTest, SizesBeyondWhatCanBeAllocatedAreError7) {
  const CostGrid grid({"1 1"});
  PlannerParams huge = grid.Params({0, 0}, {1, 0}, 0.5f);
  huge.width = 65536;
  huge.height = 65536;
  PlannerParams bigPool = grid.Params({0, 0}, {1, 0}, 0.5f);
  bigPool.maxNodes = static_cast<int32_t>(kMaxArrayElements + 1);
  PlannerParams bigOpen = grid.Params({0, 0}, {1, 0}, 0.5f);
  bigOpen.openCapacity = INT32_MAX;
  for (const PlannerParams& params : {huge, bigPool, bigOpen}) {
    AStarPlanner planner;
    EXPECT_RUNTIME_ERROR(planner.Init(params), 7);
  }
}

}  // namespace
