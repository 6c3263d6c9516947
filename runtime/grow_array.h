// The engine's rule for growing an array: room for 512 elements first;
// when more is needed, the next multiple of 128 above the count needed.
#pragma once

#include <cstddef>
#include <vector>

inline size_t GrowArrayCapacity(size_t needed) { return needed <= 512 ? 512 : 128 + 128 * (needed / 128); }

// Makes room for `needed` elements by the rule; the elements stay.
template <class T>
void GrowArrayReserve(std::vector<T>& items, size_t needed) {
  if (needed > items.capacity()) items.reserve(GrowArrayCapacity(needed));
}
