// The dialect's path command.
#pragma once

#include <cstdint>

#include "pathfind/planner.h"
#include "runtime/arrays.h"

// Plans a way over the cost array (x is the first dimension, y the second;
// a cost of 0 or less is a wall) from the start cell to the goal cell,
// moving only to the four side neighbours. path is dimensioned (n, 2) for
// the n cells from start to goal: element (i, 0) is the x and element
// (i, 1) the y of cell i, counted from 0 at the start to n - 1 at the goal.
// weight blends cost (0) and distance to the goal (1). Gives n; 0 when
// there is none, with path emptied, or when the arguments allow no search
// (start or goal outside the array, start equal to goal, fewer than two
// dimensions, no positive cell), with path left as it was.
double PLANPATH(NumberArray& costs, NumberArray& path, double weight, double startX, double startY,
                double goalX, double goalY);

// The planner settings the path command uses: four neighbours, the default
// pool and open list sizes and a closed list of at least 8 bits (the planner
// widens it on larger grids, up to one bucket per cell), over a width x
// height grid whose cell (x, y) is costs[y * width + x].
PlannerParams PathCommandParams(int32_t width, int32_t height, const double* costs, float weight, int32_t startX,
                                int32_t startY, int32_t goalX, int32_t goalY);
