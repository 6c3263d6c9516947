// Writing files so that nothing already on disk is lost or written through:
// files are created fresh, and a whole file is rewritten by writing a fresh
// file beside it, which then takes its place in one rename.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <string>

// Creates path as a new file for binary writing with the given permissions
// (before the process's mask), never opening anything already there under
// its name (a file or a planted link). Null when it cannot be created, with
// errno telling why (EEXIST: something is there).
FILE* CreateFreshFile(const std::string& path, mode_t permissions);

// The target is the file of the name as given when there is one, else the
// file whose name differs from it only in the case of its last component,
// else the name as given. It reports what deleting the file and opening it
// for writing again would. writeContents writes the whole file and returns
// false when a write failed. True when the target holds the new contents;
// on failure it is as it was and the message "can't write to file: <name>"
// is printed.
bool ReplaceFileContents(const char* name, const std::function<bool(FILE*)>& writeContents);
