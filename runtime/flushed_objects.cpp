#include "runtime/flushed_objects.h"

#include <unistd.h>

#include <atomic>
#include <mutex>

#include "runtime/never_destroyed.h"

namespace {

// Never destroyed: a pass of the exit path holds it while the process
// ends, also while the globals are destroyed.
std::recursive_mutex& Lock() {
  static NeverDestroyed<std::recursive_mutex> lock;
  return lock.Get();
}

// How many holds this thread has on the lock.
thread_local int tHolds = 0;

// Set when a pass of the exit path asks for the objects for good.
std::atomic<bool> gKeptToTheEnd{false};

void Take() {
  Lock().lock();
  ++tHolds;
}

}  // namespace

// Once a pass asked to keep the objects, a thread that holds none of them
// waits for the end here instead of taking the lock: a program that runs
// one command on them after another would otherwise take it again, time
// after time, before the waiting pass wakes.
FlushedObjectsLock::FlushedObjectsLock() {
  while (tHolds == 0 && gKeptToTheEnd) pause();
  Take();
}

FlushedObjectsLock::~FlushedObjectsLock() {
  --tHolds;
  Lock().unlock();
}

void KeepFlushedObjectsToTheEnd() {
  gKeptToTheEnd = true;
  Take();
}

void GiveUpFlushedObjects() {
  for (; tHolds > 0; --tHolds) Lock().unlock();
}
