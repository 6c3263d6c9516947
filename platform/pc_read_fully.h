// Reading a device or stand-in file whose reads may come back short.
#pragma once

#include <unistd.h>

#include <cstddef>

// Reads until size bytes have come, the end of the file or an error; the
// number of bytes that came. What lies beyond them in buffer is left as
// it was.
inline size_t ReadFully(int descriptor, void* buffer, size_t size) {
  unsigned char* bytes = static_cast<unsigned char*>(buffer);
  size_t filled = 0;
  for (ssize_t count; filled < size && (count = read(descriptor, bytes + filled, size - filled)) > 0;) {
    filled += static_cast<size_t>(count);
  }
  return filled;
}
