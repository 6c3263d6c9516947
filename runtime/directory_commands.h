// The dialect's commands on directories and on files as a whole.
#pragma once

#include "runtime/arrays.h"
#include "runtime/basic_string.h"

// Changes the working directory; 1.0 on success. Prints the outcome.
double SETWORKDIR(const BasicString& path);
// The working directory with '/' separators and a '/' at its end; "/" when
// the system cannot tell.
BasicString WORKDIR_S();
// Deletes a file, or an empty directory of that name. Reports nothing.
void REMOVEFILE(const BasicString& name);
// Fills names with the subdirectories of the current directory (every one,
// "." and ".." included) and then the files that match the pattern, each in
// listing order. The result is files + 65536 x directories.
double LISTDIRECTORY(const BasicString& pattern, StringArray& names);

// 1 when the path exists and is a directory.
int IsDirectory(const char* path);
