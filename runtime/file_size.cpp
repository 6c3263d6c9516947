/*
 * Measures an open file by seeking to its end and back; a failed tell or seek at any step gives
 * -1.
 */
#include "runtime/file_size.h"

#include <sys/types.h>

int64_t SizeOfOpenFile(FILE* file) {
  const off_t position = ftello(file);
  if (position < 0 || fseeko(file, 0, SEEK_END) != 0) return -1;
  const off_t end = ftello(file);
  if (fseeko(file, position, SEEK_SET) != 0) return -1;
  return end < 0 ? -1 : static_cast<int64_t>(end);
}
