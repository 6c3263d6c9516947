// Display lists: numbered batches that SwrDrawArrays records while a list
// is current and SwrCallLists draws later.
#include <algorithm>

#include "runtime/grow_array.h"
#include "swgl/swr_context.h"

int32_t SwrGenLists(int32_t n) {
  std::vector<SwrBatch>& lists = gSwrContext.lists;
  const size_t first = lists.size();
  const size_t needed = first + static_cast<size_t>(std::max(n, 0));
  // The capacity is set by the growth rule whenever the lists reach it,
  // also when they only fill it (or when none are asked for and there is
  // none); a rule that gives the same capacity keeps the array.
  if (needed >= lists.capacity()) lists.reserve(GrowArrayCapacity(needed));
  lists.resize(needed);
  return static_cast<int32_t>(first);
}

void SwrNewList(int32_t list) {
  SwrContext& context = gSwrContext;
  if (list < 0 || static_cast<size_t>(list) >= context.lists.size()) return;
  SwrBatch& batch = context.lists[list];
  batch.vertices.clear();
  batch.indices.clear();
  context.currentList = list;
}

void SwrEndList() { gSwrContext.currentList = -1; }

void SwrCallLists(int32_t first, int32_t count) {
  const std::vector<SwrBatch>& lists = gSwrContext.lists;
  const int64_t begin = std::max<int64_t>(first, 0);
  const int64_t end = std::min<int64_t>(int64_t{first} + count, static_cast<int64_t>(lists.size()));
  for (int64_t list = begin; list < end; ++list) lists[list].Flush();
}
