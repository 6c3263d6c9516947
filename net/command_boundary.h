// Where a network command meets the program. The commands take the
// session's lock and the HawkNL layer's locks while they allocate; an
// allocation failure that nothing caught would end the program from where
// it was thrown, with those locks still held, and the exit path, which
// ends the session, would wait on them for good. The session's worker
// hands its own allocation failure over to the next command.
#pragma once

#include <new>

#include "net/net_session.h"
#include "runtime/error_exit.h"
#include "runtime/runtime_state.h"

// Ends the program as on a failed allocation when the session's worker
// ran out of memory.
inline void EndIfTheWorkerRanOutOfMemory() {
  if (gRuntime.network != nullptr && gRuntime.network->workerRanOutOfMemory) AllocationFailed();
}

// Runs a network command's body. An allocation that fails inside it ends
// the program as every failed allocation does ("Out of memory", error 7,
// the exit path), but only once the body's stack has unwound and let go of
// every lock it took. So does the session's worker having run out of
// memory, before the body runs or by the time it is done (a wait for the
// worker ends as soon as it has).
template <typename Body>
auto AtCommandBoundary(Body body) -> decltype(body()) {
  EndIfTheWorkerRanOutOfMemory();
  auto result = [&body] {
    try {
      return body();
    } catch (const std::bad_alloc&) {
      AllocationFailed();
    }
  }();
  EndIfTheWorkerRanOutOfMemory();
  return result;
}
