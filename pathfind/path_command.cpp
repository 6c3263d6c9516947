#include "pathfind/path_command.h"

#include "pathfind/astar_planner.h"
#include "runtime/number_convert.h"

namespace {

PlannerParams PathCommandParams(const NumberArray& costs, double weight, double startX, double startY,
                                double goalX, double goalY) {
  PlannerParams params;
  params.startX = ToInt32(startX);
  params.startY = ToInt32(startY);
  params.goalX = ToInt32(goalX);
  params.goalY = ToInt32(goalY);
  params.diagonalCost = 1;
  params.diagonalMoves = 0;
  params.maxNodes = 0;
  params.openCapacity = 0;
  params.hashBits = 8;
  params.weight = PlannerWeight(weight);
  params.width = costs.Shape().size[0];
  params.height = costs.Shape().size[1];
  params.costGrid = costs.Data();
  return params;
}

// Rows 0 (the start) to n - 1 (the goal) of path take the cells of the
// chain that ends at goal.
void WritePath(const Node* goal, NumberArray& path) {
  int32_t count = 0;
  for (const Node* n = goal; n != nullptr; n = n->parent) ++count;
  path.Dim(count, 2);
  int32_t row = count - 1;
  for (const Node* n = goal; n != nullptr; n = n->parent, --row) {
    *path.ElementAt(row, 0) = n->x;
    *path.ElementAt(row, 1) = n->y;
  }
}

}  // namespace

double PLANPATH(NumberArray& costs, NumberArray& path, double weight, double startX, double startY,
                double goalX, double goalY) {
  AStarPlanner planner;
  if (planner.Init(PathCommandParams(costs, weight, startX, startY, goalX, goalY)) == 0) return 0.0;
  planner.Reset();
  planner.Search();
  if (planner.Result() == nullptr) {
    path.Dim(0, 0, 0, 0);
    return 0.0;
  }
  WritePath(planner.Result(), path);
  planner.Clear();
  return path.Shape().size[0];
}
