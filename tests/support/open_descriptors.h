// How many file descriptors the process has open, for tests that a failed
// operation leaves no file or directory open behind it.
#pragma once

#include <cstddef>

size_t OpenDescriptors();
