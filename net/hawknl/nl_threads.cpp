// Threads and mutexes over pthreads.
#include <pthread.h>

#include <mutex>

#include "net/hawknl/hawknl.h"

// Heap record behind an NLmutex handle; nlMutexInit allocates it and nlMutexDestroy frees it.
struct NLmutexRecord {
  std::mutex mutex;
};

NLboolean nlThreadCreate(NLThreadFunc function, void* data, NLboolean joinable) {
  // Only detached threads are offered: asking for a joinable thread fails before any thread is
  // started.
  if (joinable != NL_FALSE) return NL_FALSE;
  pthread_t thread;
  if (pthread_create(&thread, nullptr, function, data) != 0) return NL_FALSE;
  // Detached, so the thread's resources are released when it exits, with no join.
  pthread_detach(thread);
  return NL_TRUE;
}

NLboolean nlMutexInit(NLmutex* mutex) {
  if (mutex == nullptr) return NL_FALSE;
  *mutex = new NLmutexRecord;
  return NL_TRUE;
}

NLboolean nlMutexLock(NLmutex* mutex) {
  if (mutex == nullptr || *mutex == nullptr) return NL_FALSE;
  (*mutex)->mutex.lock();
  return NL_TRUE;
}

NLboolean nlMutexUnlock(NLmutex* mutex) {
  if (mutex == nullptr || *mutex == nullptr) return NL_FALSE;
  (*mutex)->mutex.unlock();
  return NL_TRUE;
}

NLboolean nlMutexDestroy(NLmutex* mutex) {
  if (mutex == nullptr || *mutex == nullptr) return NL_FALSE;
  // The handle is nulled after the delete, so a later Lock, Unlock or Destroy on it returns
  // NL_FALSE.
  delete *mutex;
  *mutex = nullptr;
  return NL_TRUE;
}
