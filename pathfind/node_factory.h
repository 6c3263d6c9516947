// The pool that makes every node of a search up front, so that the search
// itself never allocates. Nodes are handed out in order and handed back
// only all together, by lowering the count of nodes handed out.
#pragma once

#include <cstdint>

#include "pathfind/node.h"

class NodeFactory {
 public:
  NodeFactory() = default;
  NodeFactory(const NodeFactory&) = delete;
  NodeFactory& operator=(const NodeFactory&) = delete;
  virtual ~NodeFactory();

  // Replaces the pool by one of n nodes: 1 on success. n of 0 or less
  // changes nothing and gives 0; a failed allocation leaves no pool and
  // gives 0.
  int Init(int32_t n);
  // The next free node (its fields hold whatever they held), or null when
  // every node is handed out.
  Node* Take() { return items_ != nullptr && nextFree_ < count_ ? &items_[nextFree_++] : nullptr; }
  // Takes n nodes back, never more than were handed out.
  void GiveBack(int64_t n);

  int32_t Count() const { return count_; }
  int32_t NextFree() const { return nextFree_; }

 private:
  void Release();

  int32_t count_ = 0;
  Node* items_ = nullptr;
  int32_t nextFree_ = 0;
};
