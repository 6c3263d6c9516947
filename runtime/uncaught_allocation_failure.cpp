/*
 * Turns a std::bad_alloc that reaches std::terminate into AllocationFailed. Any other cause goes
 * on to the earlier handler, or to abort.
 */
#include "runtime/uncaught_allocation_failure.h"

#include <cstdlib>
#include <exception>
#include <new>

#include "runtime/error_exit.h"

namespace {

std::terminate_handler gPreviousHandler = nullptr;

bool IsAllocationFailure(const std::exception_ptr& exception) {
  if (exception == nullptr) return false;
  try {
    // Rethrowing the stored exception is the way to learn its type.
    std::rethrow_exception(exception);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
    return false;
  }
}

[[noreturn]] void EndOnTermination() {
  if (IsAllocationFailure(std::current_exception())) AllocationFailed();
  if (gPreviousHandler != nullptr) gPreviousHandler();
  std::abort();
}

}  // namespace

void EndUncaughtAllocationFailuresAsErrors() {
  const std::terminate_handler previous = std::set_terminate(EndOnTermination);
  // A second install must not record this handler as its own predecessor, which would make it call
  // itself.
  if (previous != EndOnTermination) gPreviousHandler = previous;
}
