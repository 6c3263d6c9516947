// A plain A* over the same cost grid as the engine's planner, with a binary
// heap (std::priority_queue), a g array and lazy deletion: the yardstick
// for the planner's speed and path cost.
#pragma once

#include <cstdint>

// Cost of the cheapest four-neighbour path from start to goal, each step
// costing its destination cell's cost normalised to 1..2 as the planner
// does (c / largest + 1); -1 when there is none.
double TextbookPathCost(const double* costs, int32_t width, int32_t height, int32_t startX, int32_t startY,
                        int32_t goalX, int32_t goalY);
