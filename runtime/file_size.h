// The size of a file that is already open.
#pragma once

#include <cstdint>
#include <cstdio>

// The file's size in bytes, found by seeking to its end; the file position
// is put back where it was. -1 when the file cannot be measured.
int64_t SizeOfOpenFile(FILE* file);
