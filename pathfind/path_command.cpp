/*
 * Turns the path command's arrays into planner settings, runs one search and copies the found
 * chain of nodes into the path array, start first. The planner lives only for the call, so each
 * call builds its buffers anew.
 */
#include "pathfind/path_command.h"

#include "pathfind/astar_planner.h"
#include "platform/number_convert.h"

namespace {

// Rows 0 (the start) to n - 1 (the goal) of path take the cells of the
// chain that ends at goal.
void WritePath(const Node* goal, NumberArray& path) {
  int32_t count = 0;
  for (const Node* n = goal; n != nullptr; n = n->parent) ++count;
  path.Dim(count, 2);
  // For a chain goal, a, start, count is 3, so the goal fills row 2 and the start row 0.
  int32_t row = count - 1;
  for (const Node* n = goal; n != nullptr; n = n->parent, --row) {
    *path.ElementAt(row, 0) = n->x;
    *path.ElementAt(row, 1) = n->y;
  }
}

}  // namespace

PlannerParams PathCommandParams(int32_t width, int32_t height, const double* costs, float weight, int32_t startX,
                                int32_t startY, int32_t goalX, int32_t goalY) {
  PlannerParams params;
  params.startX = startX;
  params.startY = startY;
  params.goalX = goalX;
  params.goalY = goalY;
  params.diagonalCost = 1;
  params.diagonalMoves = 0;
  params.maxNodes = 0;
  params.openCapacity = 0;
  params.hashBits = 8;
  params.weight = weight;
  params.width = width;
  params.height = height;
  params.costGrid = costs;
  return params;
}

double PLANPATH(NumberArray& costs, NumberArray& path, double weight, double startX, double startY,
                double goalX, double goalY) {
  AStarPlanner planner;
  const PlannerParams params =
      PathCommandParams(costs.Shape().size[0], costs.Shape().size[1], costs.Data(), PlannerWeight(weight),
                        ToInt32(startX), ToInt32(startY), ToInt32(goalX), ToInt32(goalY));
  // A refused start, goal or grid returns here, before path is touched.
  if (planner.Init(params) == 0) return 0.0;
  planner.Reset();
  planner.Search();
  if (planner.Result() == nullptr) {
    path.Dim(0, 0, 0, 0);
    return 0.0;
  }
  WritePath(planner.Result(), path);
  // Only after the rows are copied, since Clear hands the nodes back to the pool.
  planner.Clear();
  return path.Shape().size[0];
}
