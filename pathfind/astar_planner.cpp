/*
 * Expands nodes from the back of an open list kept in falling order of f, so the lowest f comes
 * out first, and files expanded nodes in the closed hash. Each neighbour that is inside the grid
 * and not blocked goes through Visit. Visit reopens a closed or open node only on a cheaper g, and
 * otherwise takes a fresh node from the pool. A per-cell index of open nodes lets Visit find them
 * without a scan.
 */
#include "pathfind/astar_planner.h"

#include <cstdlib>

namespace {

// One step above the float nearest the square root of 2.
constexpr float kDiagonalFactor = 1.4142137f;

struct Step {
  int32_t dx;
  int32_t dy;
  bool diagonal;
};

// The neighbours in the order they are visited: all eight with diagonal
// moves, else the four side ones, in the same order.
constexpr Step kDiagonalSteps[] = {{-1, -1, true}, {0, -1, false}, {1, -1, true}, {1, 0, false},
                                   {-1, 0, false}, {-1, 1, true},  {0, 1, false}, {1, 1, true}};
constexpr Step kSideSteps[] = {{0, -1, false}, {1, 0, false}, {-1, 0, false}, {0, 1, false}};

}  // namespace

void AStarPlanner::Reset() {
  Planner::Reset();
  Node* start = nodes_.Take();
  if (start == nullptr) return;
  start->parent = nullptr;
  start->x = params_.startX;
  start->y = params_.startY;
  start->g = 0.0f;
  start->f = 0.0f;
  if (open_.PushBack(start)) OpenNodeOf(start->x, start->y) = start;
}

int AStarPlanner::Search() {
  ++searchCount_;
  // Diagonal steps cost the cell's cost times about the square root of 2 only when diagonalCost is
  // 1.
  const float diagonalFactor = params_.diagonalCost == 1 ? kDiagonalFactor : 1.0f;
  const float weight = params_.weight;
  const bool diagonalMoves = params_.diagonalMoves == 1;
  while (!open_.Empty()) {
    Node* node = open_.PopBack();
    OpenNodeOf(node->x, node->y) = nullptr;
    if (node->x == params_.goalX && node->y == params_.goalY) {
      closed_.Insert(node);
      result_ = node;
      state_ = 1;
      return 1;
    }
    const Step* steps = diagonalMoves ? kDiagonalSteps : kSideSteps;
    const int stepCount = diagonalMoves ? 8 : 4;
    for (int i = 0; i < stepCount; ++i) {
      const int32_t x = node->x + steps[i].dx;
      const int32_t y = node->y + steps[i].dy;
      if (!Inside(params_, x, y)) continue;
      const float cost = cost_[CellIndex(x, y)];
      if (cost == kBlockedCost) continue;
      const float g = node->g + (steps[i].diagonal ? diagonalFactor * cost : cost);
      const float h = static_cast<float>(std::abs(params_.goalX - x) + std::abs(params_.goalY - y));
      // With weight 0.5, g 4 and h 6, f is 4 + 0.5 x 2 = 5, half of g + h, so nodes keep the order
      // of classic A*.
      Visit(node, x, y, g, g + weight * (h - g));
    }
    closed_.Insert(node);
  }
  state_ = 1;
  return 1;
}

void AStarPlanner::Visit(Node* from, int32_t x, int32_t y, float g, float f) {
  NodeHashCursor cursor(closed_);
  Node* node = cursor.Find(x, y);
  if (node != nullptr) {
    // A closed node reached more cheaply leaves the closed set and is opened again.
    if (g >= node->g) return;
    cursor.Unlink();
  } else if ((node = OpenNodeOf(x, y)) != nullptr) {
    if (g >= node->g) return;
    RemoveFromOpen(node);
  } else {
    node = nodes_.Take();
    if (node == nullptr) return;
  }
  node->parent = from;
  node->x = x;
  node->y = y;
  node->g = g;
  node->f = f;
  if (open_.Insert(OpenPositionOf(f), node)) OpenNodeOf(x, y) = node;
}

uint32_t AStarPlanner::OpenPositionOf(float f) {
  uint32_t lo = 0;
  uint32_t hi = open_.Size();
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    // The list falls in f: for [9, 5, 5, 2] and f 5 this gives index 1, ahead of the older 5s,
    // which PopBack takes first.
    if (f < open_.At(mid)->f) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

void AStarPlanner::RemoveFromOpen(Node* node) {
  OpenNodeOf(node->x, node->y) = nullptr;
  const uint32_t size = open_.Size();
  // Only the run of nodes sharing its f is scanned.
  for (uint32_t i = OpenPositionOf(node->f); i < size && open_.At(i)->f == node->f; ++i) {
    if (open_.At(i) == node) {
      open_.Erase(i);
      return;
    }
  }
}
