// Functions of shared libraries looked up by name. The program can name a
// library and a symbol; only libraries in the lists below are searched, and
// nothing in this system adds to them, so every lookup comes back empty.
#pragma once

#include <vector>

#include "runtime/basic_string.h"

// The loader's handles and, at the same index, the libraries' names (in
// lower case).
extern std::vector<void*> LibraryHandleList;
extern std::vector<BasicString> LibraryNameList;

// *result := the symbol's address in the named library, or null. The
// library's name is turned into lower case (the caller's string keeps the
// change). A library not in the lists is reported when the debug-line flag
// is set.
void GetLibrarySymbol(BasicString& library, const BasicString& symbol, void** result);
// Closes every handle and empties both lists; an exit handler, registered
// before the program starts.
void ReleaseLibraries();
