/*
 * Manages the node pool's one array: Init frees any old array through Release before allocating
 * the new one, and GiveBack only lowers the count handed out.
 */
#include "pathfind/node_factory.h"

#include <new>

NodeFactory::~NodeFactory() { Release(); }

void NodeFactory::Release() {
  delete[] items_;
  items_ = nullptr;
  count_ = 0;
  nextFree_ = 0;
}

int NodeFactory::Init(int32_t n) {
  if (n <= 0) return 0;
  Release();
  items_ = new (std::nothrow) Node[n];
  if (items_ == nullptr) return 0;
  count_ = n;
  return 1;
}

// Giving back 5 when only 3 are handed out leaves 0, not a negative count.
void NodeFactory::GiveBack(int64_t n) { nextFree_ = n >= nextFree_ ? 0 : static_cast<int32_t>(nextFree_ - n); }
