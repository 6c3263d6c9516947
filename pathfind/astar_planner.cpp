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

// The neighbours in the order they are visited; the first four count only
// with diagonal moves.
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
  open_.PushBack(start);
}

int AStarPlanner::Search() {
  ++searchCount_;
  const float diagonalFactor = params_.diagonalCost == 1 ? kDiagonalFactor : 1.0f;
  const float weight = params_.weight;
  const bool diagonalMoves = params_.diagonalMoves == 1;
  while (!open_.Empty()) {
    Node* node = open_.PopBack();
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
      if (!Inside(x, y)) continue;
      const float cost = cost_[CellIndex(x, y)];
      if (cost == kBlockedCost) continue;
      const float g = node->g + (steps[i].diagonal ? diagonalFactor * cost : cost);
      const float h = static_cast<float>(std::abs(params_.goalX - x) + std::abs(params_.goalY - y));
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
    if (g >= node->g) return;
    cursor.Unlink();
  } else {
    const int64_t openIndex = FindOpen(x, y);
    if (openIndex >= 0) {
      node = open_.At(static_cast<uint32_t>(openIndex));
      if (g >= node->g) return;
      open_.Erase(static_cast<uint32_t>(openIndex));
    } else {
      node = nodes_.Take();
      if (node == nullptr) return;
    }
  }
  node->parent = from;
  node->x = x;
  node->y = y;
  node->g = g;
  node->f = f;
  InsertOpen(node);
}

int64_t AStarPlanner::FindOpen(int32_t x, int32_t y) {
  for (int64_t i = int64_t{open_.Size()} - 1; i >= 0; --i) {
    const Node* node = open_.At(static_cast<uint32_t>(i));
    if (node->x == x && node->y == y) return i;
  }
  return -1;
}

void AStarPlanner::InsertOpen(Node* node) {
  uint32_t lo = 0;
  uint32_t hi = open_.Size();
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (node->f < open_.At(mid)->f) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  open_.Insert(lo, node);
}
