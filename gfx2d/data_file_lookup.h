// The lookup step of the commands that load data files: the name is
// resolved through the runtime's data source (on disk, else unpacked from
// the archive appended to the executable) and replaced in place by the
// path to open.
#pragma once

#include "runtime/basic_string.h"

// True when the file is available; name then holds its path. On failure
// name may have been emptied.
bool ResolveDataFileInPlace(BasicString& name);
