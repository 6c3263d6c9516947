#include "pathfind/planner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "runtime/arrays.h"
#include "runtime/error_exit.h"

namespace {

// A cost as a float: blocked when it is not positive once narrowed, and
// also when it narrows to infinity or NaN (those in the grid break the
// ordering of the search). A double just above FLT_MAX that rounds to it
// is a finite cost like any other.
float NarrowedCost(double cost) {
  const float narrowed = static_cast<float>(cost);
  return narrowed > 0.0f && !std::isinf(narrowed) ? narrowed : kBlockedCost;
}

// A size the planner allocates by: requested when positive, else one per
// cell. Counts beyond what an array can hold are not to be had.
int32_t SizeOrCells(int32_t requested, int64_t cells) {
  const int64_t size = requested > 0 ? requested : cells;
  if (size > kMaxArrayElements) AllocationFailed();
  return static_cast<int32_t>(size);
}

// Bits of the closed list: at least the requested ones, and otherwise
// enough that every cell of the grid has a bucket of its own (as far as 24
// bits go), so that a lookup never walks a long chain. A bucket index takes
// as many bits of x as of y, so that needs the longer side's bits twice;
// on a long thin grid most of those buckets would never be used, so the
// count is also bounded by the cells: fewer than four buckets per cell.
// A square grid gets the same bits either way.
uint32_t ClosedListBits(const PlannerParams& params, int64_t cells) {
  const uint32_t requested = params.hashBits < 0 ? 0 : static_cast<uint32_t>(params.hashBits);
  uint32_t half = 0;
  while (half < NodeHashTable::kMaxBits / 2 && (int64_t{1} << half) < std::max(params.width, params.height) &&
         (int64_t{1} << (2 * half)) < cells) {
    ++half;
  }
  return std::max(requested, 2 * half);
}

}  // namespace

float PlannerWeight(double weight) {
  if (weight < 0.0) return 0.0f;
  if (!(weight <= 1.0)) return 1.0f;
  return static_cast<float>(weight);
}

Planner::~Planner() {
  Planner::Clear();
  delete[] cost_;
  std::free(openByCell_);
}

int Planner::Init(const PlannerParams& params) {
  if (!Inside(params, params.startX, params.startY) || !Inside(params, params.goalX, params.goalY)) return 0;
  if (params.startX == params.goalX && params.startY == params.goalY) return 0;

  const int64_t cells = int64_t{params.width} * params.height;
  if (!ConvertCosts(params, cells)) return 0;
  if (nodes_.Init(SizeOrCells(params.maxNodes, cells)) == 0) AllocationFailed();
  AllocateOpenList(SizeOrCells(params.openCapacity, cells), cells);
  closed_.SetBits(ClosedListBits(params, cells));

  params_ = params;
  params_.weight = PlannerWeight(params.weight);
  state_ = 1;
  searchCount_ = 0;
  return 1;
}

bool Planner::ConvertCosts(const PlannerParams& params, int64_t cells) {
  if (cost_ != nullptr) {
    delete[] cost_;
    cost_ = nullptr;
    params_ = PlannerParams();
    searchCount_ = 0;
    result_ = nullptr;
  }
  if (cells > kMaxArrayElements) AllocationFailed();
  cost_ = new (std::nothrow) float[cells];
  if (cost_ == nullptr) AllocationFailed();

  float largest = 0.0f;
  for (int64_t i = 0; i < cells; ++i) {
    cost_[i] = NarrowedCost(params.costGrid[i]);
    if (cost_[i] > largest) largest = cost_[i];
  }
  if (largest == 0.0f) return false;
  for (int64_t i = 0; i < cells; ++i) {
    if (cost_[i] != kBlockedCost) cost_[i] = cost_[i] / largest + 1.0f;
  }
  return true;
}

void Planner::AllocateOpenList(int32_t capacity, int64_t cells) {
  open_.Allocate(static_cast<uint32_t>(capacity));
  std::free(openByCell_);
  openByCell_ = static_cast<Node**>(std::calloc(static_cast<size_t>(cells), sizeof(Node*)));
  if (openByCell_ == nullptr) AllocationFailed();
}

void Planner::Reset() {
  result_ = nullptr;
  state_ = 0;
  searchCount_ = 0;
}

void Planner::Clear() {
  const uint32_t openCount = open_.Size();
  for (uint32_t i = 0; i < openCount; ++i) OpenNodeOf(open_.At(i)->x, open_.At(i)->y) = nullptr;
  nodes_.GiveBack(openCount);
  open_.Clear();
  closed_.Clear(nodes_);
  state_ = 1;
  result_ = nullptr;
}

double Planner::PathCost() const { return result_ != nullptr ? result_->g : -1.0; }

int64_t Planner::PathLength() const {
  int64_t length = 0;
  for (const Node* n = result_; n != nullptr; n = n->parent) ++length;
  return length;
}
