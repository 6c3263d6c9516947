// The objects that the exit path's flushes write out (the INI store, the
// file channels, the line file) are used by one thread at a time: the
// commands on them and the flushes each hold one lock while they work, so
// that a pass of the exit path on one thread never writes them out while
// another thread is changing them.
#pragma once

// Holds the lock while it lives; a thread may take it again while it holds
// it.
class FlushedObjectsLock {
 public:
  FlushedObjectsLock();
  ~FlushedObjectsLock();
  FlushedObjectsLock(const FlushedObjectsLock&) = delete;
  FlushedObjectsLock& operator=(const FlushedObjectsLock&) = delete;
};

// Takes the lock for the rest of the process: from its flushes on, a pass
// of the exit path keeps the objects from every other thread, which waits
// in its next command on them until the process ends.
void KeepFlushedObjectsToTheEnd();

// Gives up every hold this thread has on the lock. A thread that enters
// the exit path does so first: the command it was in is never unwound, so
// its holds would otherwise stay, and the pass (on this thread or another)
// needs the lock for the flushes.
void GiveUpFlushedObjects();
