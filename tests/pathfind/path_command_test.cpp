/*
 * Checks PLANPATH, which plans over a two-dimensional number array of cell costs and returns the
 * number of cells on the path. It writes the path into another array as one row per cell, holding
 * x and y. The costs' first dimension is x, positions are cut to their integer parts, and a cell
 * needs a positive cost to be passable. The weight is clamped to 0..1, with NaN acting like 1. A
 * search that finds nothing empties the path array, while arguments that rule out a search return
 * 0 and leave it untouched.
 */
#include "pathfind/path_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "runtime/arrays.h"

namespace {

using Rows = std::vector<std::pair<double, double>>;

// A cost array of width x height (x first) from rows of costs.
void DimCosts(NumberArray& costs, const std::vector<std::vector<double>>& rows) {
  // Expects at least one row: each row is one y, and the length of the first row is the width.
  const int32_t height = static_cast<int32_t>(rows.size());
  const int32_t width = static_cast<int32_t>(rows[0].size());
  costs.Dim(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) *costs.ElementAt(x, y) = rows[y][x];
  }
}

// Expects a path of shape (cells, 2), where element (i, 0) is the x and (i, 1) the y of the i-th
// cell.
Rows PathRows(NumberArray& path) {
  Rows rows;
  EXPECT_EQ(path.Shape().size[1], 2);
  for (int32_t i = 0; i < path.Shape().size[0]; ++i) rows.emplace_back(*path.ElementAt(i, 0), *path.ElementAt(i, 1));
  return rows;
}

// A path array holding one marked element, to see whether it was left alone.
void MarkPath(NumberArray& path) {
  path.Dim(3);
  *path.ElementAt(2) = 42.0;
}

// True only if the path is still the one-dimensional array of 3 with 42 at its end, as MarkPath
// left it.
bool PathIsUntouched(NumberArray& path) {
  return path.Shape().dims == 1 && path.Shape().size[0] == 3 && *path.ElementAt(2) == 42.0;
}

TEST(PathCommandTest, RowsRunFromStartToGoal) {
  NumberArray costs;
  DimCosts(costs, {{1, 1, 1}});
  NumberArray path;
  EXPECT_EQ(PLANPATH(costs, path, 0.5, 0, 0, 2, 0), 3.0);
  EXPECT_EQ(PathRows(path), (Rows{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(PLANPATH(costs, path, 0.5, 2, 0, 0, 0), 3.0);
  EXPECT_EQ(PathRows(path), (Rows{{2, 0}, {1, 0}, {0, 0}}));
}

// The first dimension is x: on a grid 2 wide and 4 high the way runs down
// the free column.
TEST(PathCommandTest, FirstDimensionIsX) {
  NumberArray costs;
  DimCosts(costs, {{1, 1}, {0, 1}, {0, 1}, {1, 1}});
  NumberArray path;
  // The path has six cells: across to column 1, down to row 3 and back to column 0, since cells
  // (0, 1) and (0, 2) are walls.
  EXPECT_EQ(PLANPATH(costs, path, 0.5, 0, 0, 0, 3), 6.0);
  EXPECT_EQ(PathRows(path), (Rows{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {0, 3}}));
}

TEST(PathCommandTest, WeightDecidesBetweenCostAndDistance) {
  NumberArray costs;
  DimCosts(costs, {{1, 1, 1, 1, 1}, {1, 9, 9, 9, 1}, {1, 1, 1, 1, 1}});
  const Rows detour = {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}};
  const Rows straight = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
  struct Case {
    double weight;
    const Rows& expected;
  };
  // 0, -3 and 0.5 weigh cost enough to go round the 9s; 1 and anything above it, NaN included,
  // follow distance alone.
  const Case cases[] = {{0.0, detour}, {-3.0, detour}, {0.5, detour}, {1.0, straight}, {7.0, straight},
                        {NAN, straight}, {1e300, straight}};
  for (const Case& c : cases) {
    NumberArray path;
    EXPECT_EQ(PLANPATH(costs, path, c.weight, 0, 1, 4, 1), static_cast<double>(c.expected.size())) << c.weight;
    EXPECT_EQ(PathRows(path), c.expected) << c.weight;
  }
}

TEST(PathCommandTest, CoordinatesUseTheirIntegerParts) {
  NumberArray costs;
  DimCosts(costs, {{1, 1, 1}, {1, 1, 1}});
  NumberArray path;
  // 1.9 and -0.5 become (1, 0), and 2.2 and 1.99 become (2, 1).
  EXPECT_EQ(PLANPATH(costs, path, 0.5, 1.9, -0.5, 2.2, 1.99), 3.0);
  EXPECT_EQ(PathRows(path), (Rows{{1, 0}, {2, 0}, {2, 1}}));
}

TEST(PathCommandTest, NoWayEmptiesThePathArray) {
  const std::vector<std::vector<double>> grids[] = {
      {{1, 0, 1}, {1, 0, 1}},   // a wall column without a gap
      {{1, 1, 1}, {1, 1, -2}},  // the goal is a wall
  };
  for (const auto& grid : grids) {
    NumberArray costs;
    DimCosts(costs, grid);
    NumberArray path;
    MarkPath(path);
    EXPECT_EQ(PLANPATH(costs, path, 0.5, 0, 0, 2, 1), 0.0);
    // A search with no way leaves no dimensions and size 0, unlike the cases below, where the
    // marked array survives.
    EXPECT_EQ(path.Shape().dims, 0);
    EXPECT_EQ(path.Shape().size[0], 0);
  }
}

TEST(PathCommandTest, ArgumentsThatAllowNoSearchLeaveThePathArray) {
  NumberArray grid;
  DimCosts(grid, {{1, 1, 1}, {1, 1, 1}});
  NumberArray walls;
  DimCosts(walls, {{0, -1, 0}, {0, 0, NAN}});
  NumberArray row;
  row.Dim(3);
  *row.ElementAt(0) = 1.0;
  *row.ElementAt(1) = 1.0;
  *row.ElementAt(2) = 1.0;
  NumberArray undimensioned;
  struct Case {
    const char* name;
    NumberArray& costs;
    double startX, startY, goalX, goalY;
  };
  // Start (1, 1) and goal (1.5, 1.2) cut to the same cell, and y 2 lies one past the last row. The
  // walls grid holds only 0, -1 and NaN.
  const Case cases[] = {
      {"start equal to goal", grid, 1, 1, 1.5, 1.2},
      {"start outside", grid, -1, 0, 2, 1},
      {"goal outside", grid, 0, 0, 3, 1},
      {"goal below the grid", grid, 0, 0, 2, 2},
      {"no positive cell", walls, 0, 0, 2, 1},
      {"one dimension only", row, 0, 0, 2, 0},
      {"never dimensioned", undimensioned, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    NumberArray path;
    MarkPath(path);
    EXPECT_EQ(PLANPATH(c.costs, path, 0.5, c.startX, c.startY, c.goalX, c.goalY), 0.0) << c.name;
    EXPECT_TRUE(PathIsUntouched(path)) << c.name;
  }
}

// A cost just above FLT_MAX that rounds to it is a cost, not a wall.
TEST(PathCommandTest, CostRoundingToFltMaxIsPassable) {
  NumberArray costs;
  DimCosts(costs, {{1, 3.4028235e38}});
  NumberArray path;
  EXPECT_EQ(PLANPATH(costs, path, 0.5, 0, 0, 1, 0), 2.0);
  EXPECT_EQ(PathRows(path), (Rows{{0, 0}, {1, 0}}));
}

// The cost array may also receive the path: the costs are read before the
// path is written.
TEST(PathCommandTest, CostArrayCanReceiveThePath) {
  NumberArray costs;
  DimCosts(costs, {{1, 1}, {9, 1}});
  // Weight 0 takes the direct step onto the 9, since going round would cost 1 + 1 + 9. Afterwards
  // the same array holds the two path rows instead of the costs.
  EXPECT_EQ(PLANPATH(costs, costs, 0.0, 0, 0, 0, 1), 2.0);
  EXPECT_EQ(PathRows(costs), (Rows{{0, 0}, {0, 1}}));
}

}  // namespace
