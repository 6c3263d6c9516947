// Where a network command meets the program. The commands take the
// session's lock and the HawkNL layer's locks while they allocate; an
// allocation failure that nothing caught would end the program from where
// it was thrown, with those locks still held, and the exit path, which
// ends the session, would wait on them for good.
#pragma once

#include <new>

#include "runtime/error_exit.h"

// Runs a network command's body. An allocation that fails inside it ends
// the program as every failed allocation does ("Out of memory", error 7,
// the exit path), but only once the body's stack has unwound and let go of
// every lock it took.
template <typename Body>
auto AtCommandBoundary(Body body) -> decltype(body()) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    AllocationFailed();
  }
}
