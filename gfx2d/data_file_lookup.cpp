/*
 * Runs the runtime's data-file lookup on a copy of the name and writes the resulting path back
 * into the caller's string.
 */
#include "gfx2d/data_file_lookup.h"

#include <string>

#include "runtime/archive_source.h"

bool ResolveDataFileInPlace(BasicString& name) {
  std::string path = name.CStr();
  const int found = ResolveDataFileFromData(name.CStr(), path);
  name.AssignCStr(path.c_str());
  return found != 0;
}
