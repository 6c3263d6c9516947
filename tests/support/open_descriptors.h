// The process's open file descriptors, for tests that a failed operation
// leaves no file or directory open behind it, and that a program the
// process starts inherits none of the files it opened.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

size_t OpenDescriptors();
// The paths the process's descriptors without close-on-exec name: what a
// program started through exec would inherit.
std::vector<std::string> InheritableFiles();
