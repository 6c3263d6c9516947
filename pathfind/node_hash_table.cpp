/*
 * Keeps the closed list as 2^bits_ chain heads, each node linked into its bucket through its own
 * next field. NodeHashCursor holds the link that points to its current node, so Unlink splices
 * that node out in place once Find, First or Next has set the link.
 */
#include "pathfind/node_hash_table.h"

#include <cstdlib>

#include "runtime/error_exit.h"

namespace {

// Zeroed by calloc, which leaves a large table's untouched pages to the
// system until they are used.
Node** NewEmptyBuckets(uint32_t count) {
  Node** buckets = static_cast<Node**>(std::calloc(count, sizeof(Node*)));
  if (buckets == nullptr) AllocationFailed();
  return buckets;
}

}  // namespace

NodeHashTable::NodeHashTable() : buckets_(NewEmptyBuckets(1)) {}

NodeHashTable::~NodeHashTable() { std::free(buckets_); }

uint32_t NodeHashTable::SetBits(uint32_t n) {
  if (n > kMaxBits) n = kMaxBits;
  // Clearing the low bit gives x and y the same share of the index: 9 becomes 8, four bits each.
  n &= ~uint32_t{1};
  std::free(buckets_);
  buckets_ = NewEmptyBuckets(uint32_t{1} << n);
  bits_ = n;
  return bits_;
}

uint32_t NodeHashTable::Index(int32_t x, int32_t y) const {
  const uint32_t half = bits_ / 2;
  const uint32_t mask = (uint32_t{1} << half) - 1;
  // With 8 bits, half is 4 and the mask 15, so cell (21, 3) lands in bucket 5 | 3 << 4 = 53.
  return (static_cast<uint32_t>(x) & mask) | ((static_cast<uint32_t>(y) & mask) << half);
}

int NodeHashTable::Insert(Node* node) {
  if (node == nullptr) return 0;
  Node*& head = buckets_[Index(node->x, node->y)];
  for (Node* n = head; n != nullptr; n = n->next) {
    if (n == node) return 0;
  }
  node->next = head;
  head = node;
  return 1;
}

void NodeHashTable::Clear(NodeFactory& pool) {
  // Hands back as many nodes as the chains hold, counted before the heads are dropped.
  pool.GiveBack(Count());
  const uint32_t count = BucketCount();
  for (uint32_t i = 0; i < count; ++i) buckets_[i] = nullptr;
}

int64_t NodeHashTable::Count() {
  int64_t count = 0;
  NodeHashCursor cursor(*this);
  for (Node* n = cursor.First(); n != nullptr; n = cursor.Next()) ++count;
  return count;
}

Node* NodeHashCursor::Find(int32_t x, int32_t y) {
  bucket_ = table_.Index(x, y);
  link_ = &table_.buckets_[bucket_];
  while (*link_ != nullptr && ((*link_)->x != x || (*link_)->y != y)) link_ = &(*link_)->next;
  found_ = *link_;
  if (found_ == nullptr) link_ = nullptr;
  return found_;
}

Node* NodeHashCursor::Unlink() {
  Node* node = found_;
  if (node == nullptr) return nullptr;
  *link_ = node->next;
  found_ = nullptr;
  link_ = nullptr;
  return node;
}

Node* NodeHashCursor::First() { return FirstFromBucket(0); }

Node* NodeHashCursor::Next() {
  if (found_ == nullptr) return nullptr;
  if (found_->next != nullptr) {
    link_ = &found_->next;
    found_ = found_->next;
    return found_;
  }
  return FirstFromBucket(bucket_ + 1);
}

Node* NodeHashCursor::FirstFromBucket(uint32_t bucket) {
  const uint32_t count = table_.BucketCount();
  for (bucket_ = bucket; bucket_ < count; ++bucket_) {
    if (table_.buckets_[bucket_] != nullptr) {
      link_ = &table_.buckets_[bucket_];
      found_ = *link_;
      return found_;
    }
  }
  found_ = nullptr;
  link_ = nullptr;
  return nullptr;
}
