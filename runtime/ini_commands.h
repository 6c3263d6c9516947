// The dialect's INI commands, on the one global store. A changed store is
// written back when another file is used and on the way out.
#pragma once

#include "runtime/basic_string.h"

// Saves a changed store, then loads the file.
void INIUSE(const BasicString& name);
// "NO_DATA" when the section or the key does not exist.
BasicString INIVALUE_S(const BasicString& section, const BasicString& key);
void INISTOREVALUE(const BasicString& section, const BasicString& key, const BasicString& value);
