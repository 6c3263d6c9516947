// Linked into a program that a test runs as a child, this replaces the
// global operator new and delete so that the test can make allocations fail
// as they do when the heap is exhausted: the throwing forms throw
// std::bad_alloc, the nothrow forms return null. Every form of new and
// delete that it replaces allocates with malloc and releases with free, so
// blocks stay paired with a sanitizer's own allocator too.
#pragma once

#include <cstddef>

// From now on every allocation of at least this many bytes fails; 0 lets
// every allocation succeed again.
void RefuseAllocationsFrom(std::size_t bytes);
