// An allocation failure that nothing catches ends the program as every
// other failed allocation does: "Out of memory", error 7, the way out
// (AllocationFailed). This holds whatever command ran out, and on any
// thread: the exception is recognised where the C++ library would end the
// process (std::terminate), which it reaches also from a thread's own
// function and from a function that may not throw.
#pragma once

// Installs the recognition; any other reason to terminate goes on to the
// handler that was installed before.
void EndUncaughtAllocationFailuresAsErrors();
