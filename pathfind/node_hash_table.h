// The closed list of a path search: nodes chained in buckets chosen by the
// low bits of the cell's x and y, read and changed through a
// NodeHashCursor. The buckets are made by SetBits; inserting and removing
// nodes never allocates.
#pragma once

#include <cstdint>

#include "pathfind/node.h"
#include "pathfind/node_factory.h"

class NodeHashTable {
 public:
  static constexpr uint32_t kMaxBits = 24;

  // One bucket, in which every node chains.
  NodeHashTable();
  NodeHashTable(const NodeHashTable&) = delete;
  NodeHashTable& operator=(const NodeHashTable&) = delete;
  virtual ~NodeHashTable();

  // Replaces the buckets by 2^bits empty ones, bits being n made even and
  // at most 24; gives the new bits. No storage ends the program with
  // error 7.
  uint32_t SetBits(uint32_t n);
  uint32_t Bits() const { return bits_; }
  uint32_t BucketCount() const { return uint32_t{1} << bits_; }

  // The bucket of a cell: the low bits/2 bits of x and of y side by side.
  uint32_t Index(int32_t x, int32_t y) const;
  // Makes node the head of its bucket's chain: 1, or 0 for a null node or
  // one already in the chain.
  int Insert(Node* node);
  // Empties every bucket, handing each node back to the pool.
  void Clear(NodeFactory& pool);
  int64_t Count();

 private:
  friend class NodeHashCursor;

  Node** buckets_ = nullptr;
  uint32_t bits_ = 0;
};

// A position in a NodeHashTable: the node found and the link (a bucket
// head or the next field of the node before it) that points to it.
class NodeHashCursor {
 public:
  explicit NodeHashCursor(NodeHashTable& table) : table_(table) {}

  // The first node of the cell's chain that is at x, y; null when none.
  Node* Find(int32_t x, int32_t y);
  // Takes the node found out of the table and gives it (its next is left
  // as it was); null when nothing was found.
  Node* Unlink();
  // Steps through every node of the table, bucket by bucket; null at the end.
  Node* First();
  Node* Next();

 private:
  // The first node from bucket on; null when the buckets run out.
  Node* FirstFromBucket(uint32_t bucket);

  NodeHashTable& table_;
  uint32_t bucket_ = 0;
  Node* found_ = nullptr;
  Node** link_ = nullptr;
};
