// Exact paths of the grid search, worked out by following the search's
// rules by hand and with a separate model of them: the side neighbours are
// visited up, right, left, down; equal priorities leave the open list
// oldest first; a cheaper way reopens a closed cell and replaces an open one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pathfind/astar_planner.h"
#include "tests/pathfind/cost_grid.h"

namespace {

// One grid case: the rows in CostGrid text form, start and goal as (x, y), the weight as given,
// and the exact cells expected, which are empty when no path exists.
struct PathCase {
  const char* name;
  std::vector<std::string> rows;
  Cell start;
  Cell goal;
  float weight;
  CellPath expected;
};

// Calls Init, Reset and then Search in that order, and expects Init and Search to answer 1. EXPECT
// rather than ASSERT lets a failing case still return its path for comparison. The result node is
// walked back into a start-first list of cells.
CellPath Plan(const PlannerParams& params) {
  AStarPlanner planner;
  EXPECT_EQ(planner.Init(params), 1);
  planner.Reset();
  EXPECT_EQ(planner.Search(), 1);
  return PathTo(planner.Result());
}

// Start (0, 1) to goal (4, 1) through the 9s costs 9 + 9 + 9 + 1 = 28 over 4 steps, while going
// round the top costs 6 cells of 1 over 6 steps. Weight 0 therefore takes the detour and weight 1
// goes straight through.
const std::vector<std::string> kDetour = {"1 1 1 1 1", "1 9 9 9 1", "1 1 1 1 1"};
const std::vector<std::string> kUniform = {"1 1 1", "1 1 1", "1 1 1"};

TEST(AStarPathsTest, ExactPathsOnSmallGrids) {
  const PathCase cases[] = {
      {"ties: right before down, oldest first", kUniform, {0, 0}, {2, 2}, 0.5f,
       {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
      {"ties: up before left", kUniform, {2, 2}, {0, 0}, 0.5f, {{2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}},
      {"ties: oldest first at weight 0", {"1 1", "1 2"}, {1, 1}, {0, 0}, 0.0f, {{1, 1}, {1, 0}, {0, 0}}},
      {"ties and order with a quarter weight", {"2 5", "1 2"}, {1, 0}, {0, 1}, 0.25f,
       {{1, 0}, {0, 0}, {0, 1}}},
      {"neighbour order", {"1 5 1", "1 1 5"}, {2, 0}, {0, 1}, 0.25f, {{2, 0}, {1, 0}, {0, 0}, {0, 1}}},
      {"cost alone takes the cheap detour", kDetour, {0, 1}, {4, 1}, 0.0f,
       {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}}},
      {"classic order takes the cheap detour", kDetour, {0, 1}, {4, 1}, 0.5f,
       {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}}},
      {"distance alone goes straight through", kDetour, {0, 1}, {4, 1}, 1.0f,
       {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {"weight above 1 counts as 1", kDetour, {0, 1}, {4, 1}, 5.0f, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {"weight below 0 counts as 0", kDetour, {0, 1}, {4, 1}, -3.0f,
       {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}}},
      {"through the one gap of a wall",
       {"1 1 # 1 1", "1 1 # 1 1", "1 1 # 1 1", "1 1 # 1 1", "1 1 1 1 1"}, {0, 0}, {4, 0}, 0.5f,
       {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4}, {3, 3}, {3, 2}, {3, 1}, {3, 0}, {4, 0}}},
      {"a closed cell reopened by a cheaper way", {"2 # 2 1 #", "2 # 3 1 2", "5 1 1 1 3"}, {4, 0}, {0, 1}, 1.0f,
       {{4, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}},
      {"an open cell given a cheaper way", {"2 5 # 2 1", "3 3 3 3 1"}, {0, 0}, {4, 0}, 0.25f,
       {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 0}}},
      {"open cells replaced on a larger grid", {"1 # 1 2 1", "1 3 1 1 2", "3 1 1 2 1", "1 3 2 2 3"}, {4, 3},
       {0, 0}, 0.75f, {{4, 3}, {4, 2}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}, {0, 0}}},
      {"the start's own cost never counts", {"5 3 1", "1 2 1", "3 2 1"}, {0, 2}, {2, 1}, 0.0f,
       {{0, 2}, {0, 1}, {1, 1}, {2, 1}}},
      {"a blocked start still starts", {"# 1 1", "1 # 1"}, {0, 0}, {2, 1}, 0.5f, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
      {"two cells", {"1", "1"}, {0, 0}, {0, 1}, 0.5f, {{0, 0}, {0, 1}}},
      {"a blocked goal is never reached", {"1 1 #"}, {0, 0}, {2, 0}, 0.5f, {}},
      {"a walled-in goal is never reached", {"1 # 1", "1 # 1"}, {0, 0}, {2, 1}, 0.5f, {}},
  };
  // Each case builds its grid afresh, and the case name tags any failed comparison.
  for (const PathCase& c : cases) {
    const CostGrid grid(c.rows);
    EXPECT_EQ(Plan(grid.Params(c.start, c.goal, c.weight)), c.expected) << c.name;
  }
}

// With diagonal moves on, the path takes two diagonal steps and then one side step. A diagonalCost
// of 1 scales each diagonal step by the root-two factor, while 0 charges it like a side step.
TEST(AStarPathsTest, DiagonalStepsCostTheFactorOnlyWhenAsked) {
  const CostGrid grid({"1 1 1", "1 1 1", "1 1 1", "1 1 1"});
  const CellPath expected = {{0, 0}, {1, 1}, {2, 2}, {2, 3}};
  struct Case {
    uint8_t diagonalCost;
    double pathCost;
  };
  // Every cell costs 2: a diagonal step 2 x 1.4142137 (2.8284273 as a
  // float) or 2, a side step 2.
  const Case cases[] = {{1, static_cast<double>(2.8284273f + 2.8284273f + 2.0f)}, {0, 6.0}};
  for (const Case& c : cases) {
    PlannerParams params = grid.Params({0, 0}, {2, 3}, 0.5f);
    params.diagonalMoves = 1;
    params.diagonalCost = c.diagonalCost;
    AStarPlanner planner;
    ASSERT_EQ(planner.Init(params), 1);
    planner.Reset();
    // The answer of Search is not checked here; the resulting path and its cost are.
    planner.Search();
    // int{} makes the uint8_t print as a number rather than as a character.
    EXPECT_EQ(PathTo(planner.Result()), expected) << int{c.diagonalCost};
    EXPECT_FLOAT_EQ(planner.PathCost(), c.pathCost) << int{c.diagonalCost};
  }
}

// Without diagonalMoves the same grid gives side steps only: right along the top row first, then
// down, as on the uniform 3 by 3 case.
TEST(AStarPathsTest, SideStepsOnlyWithoutDiagonalMoves) {
  const CostGrid grid({"1 1 1", "1 1 1", "1 1 1", "1 1 1"});
  EXPECT_EQ(Plan(grid.Params({0, 0}, {2, 3}, 0.5f)),
            (CellPath{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}));
}

}  // namespace
