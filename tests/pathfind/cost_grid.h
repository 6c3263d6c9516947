// Small cost grids written as text for the planner tests: one string per
// row (y), costs separated by blanks, '#' for a wall (cost 0).
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pathfind/node.h"
#include "pathfind/path_command.h"
#include "pathfind/planner.h"

using Cell = std::pair<int32_t, int32_t>;
using CellPath = std::vector<Cell>;

struct CostGrid {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<double> costs;  // cell (x, y) at y * width + x

  explicit CostGrid(const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
      std::istringstream cells(row);
      std::string cell;
      width = 0;
      while (cells >> cell) {
        costs.push_back(cell == "#" ? 0.0 : std::stod(cell));
        ++width;
      }
      ++height;
    }
  }

  // The parameters of the path command for this grid.
  PlannerParams Params(Cell start, Cell goal, float weight) const {
    return PathCommandParams(width, height, costs.data(), weight, start.first, start.second, goal.first, goal.second);
  }
};

// The cells from the start to the result; empty without a result.
inline CellPath PathTo(const Node* result) {
  CellPath path;
  for (const Node* n = result; n != nullptr; n = n->parent) path.insert(path.begin(), {n->x, n->y});
  return path;
}
