#include "pathfind/planner.h"

#include <gtest/gtest.h>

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
  const double unusable[] = {NAN, INFINITY, 1e39, -INFINITY};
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
