// The stand-in's settings are environment variables; one that is set to
// the empty text counts as not set.
#pragma once

#include <cstdlib>
#include <string>

// The setting's value, or null when it is not set or empty.
inline const char* EnvironmentSetting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != 0 ? value : nullptr;
}

// A file or directory that a setting names, or that a file named by a
// setting names in turn (a pad script's screenshots): a relative name is
// taken from the directory the program was started in, whichever directory
// it has changed to since; an absolute name stays as it is. When that
// directory could not be read (it was removed before the program started),
// a relative name stays relative, and standard error says so once.
std::string PathFromStartDirectory(const std::string& name);
// The setting's value as such a path; empty when the setting is not set.
std::string PathSetting(const char* name);
