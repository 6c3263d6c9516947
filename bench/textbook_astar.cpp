/*
 * Runs a four-neighbour A* over a float copy of the scaled costs, with the Manhattan distance as
 * its heuristic. Open entries are (f, cell) pairs in a min-heap. A cell's g can fall after an
 * entry for it was pushed, so stale entries stay in the heap and are skipped when they are popped.
 */
#include "bench/textbook_astar.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

double TextbookPathCost(const double* costs, int32_t width, int32_t height, int32_t startX, int32_t startY,
                        int32_t goalX, int32_t goalY) {
  const int32_t cells = width * height;
  double largest = 0.0;
  for (int32_t i = 0; i < cells; ++i) largest = costs[i] > largest ? costs[i] : largest;
  std::vector<float> cost(cells);
  for (int32_t i = 0; i < cells; ++i) {
    // Walls become -1. With largest 9, a cost-9 cell costs 2 and a cost-1 cell about 1.11. An
    // all-wall grid leaves largest at 0 but never divides by it.
    cost[i] = costs[i] > 0.0 ? static_cast<float>(costs[i]) / static_cast<float>(largest) + 1.0f : -1.0f;
  }

  using Entry = std::pair<float, int32_t>;  // f, cell
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  std::vector<float> g(cells, std::numeric_limits<float>::infinity());
  const int32_t start = startY * width + startX;
  const int32_t goal = goalY * width + goalX;
  g[start] = 0.0f;
  open.push({0.0f, start});
  const int32_t steps[4][2] = {{0, -1}, {1, 0}, {-1, 0}, {0, 1}};
  while (!open.empty()) {
    const auto [f, cell] = open.top();
    open.pop();
    // The goal is accepted only when popped, not when pushed, so its g is final.
    if (cell == goal) return g[cell];
    const int32_t x = cell % width, y = cell / width;
    const float h = static_cast<float>(std::abs(goalX - x) + std::abs(goalY - y));
    if (f > g[cell] + h) continue;  // a cheaper entry for this cell came first
    for (const auto& step : steps) {
      const int32_t nx = x + step[0], ny = y + step[1];
      if (nx < 0 || nx >= width || ny < 0 || ny >= height) continue;
      const int32_t next = ny * width + nx;
      if (cost[next] < 0.0f) continue;
      const float ng = g[cell] + cost[next];
      if (ng >= g[next]) continue;
      g[next] = ng;
      open.push({ng + static_cast<float>(std::abs(goalX - nx) + std::abs(goalY - ny)), next});
    }
  }
  // The open set ran empty without reaching the goal.
  return -1.0;
}
