// Holds an object that is built in place and never destroyed, for the
// objects the exit path still uses while, or after, the globals are
// destroyed (an error raised by a global's destructor at the very end of
// the process brings the program there). Kept as a function's static, the
// object is built on first use; it takes nothing from the heap, so
// building it never fails for want of memory.
#pragma once

#include <new>

template <typename T>
class NeverDestroyed {
 public:
  NeverDestroyed() { new (storage_) T(); }
  NeverDestroyed(const NeverDestroyed&) = delete;
  NeverDestroyed& operator=(const NeverDestroyed&) = delete;

  T& Get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};
