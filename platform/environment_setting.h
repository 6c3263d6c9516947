// The stand-in's settings are environment variables; one that is set to
// the empty text counts as not set.
#pragma once

#include <cstdlib>

// The setting's value, or null when it is not set or empty.
inline const char* EnvironmentSetting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != 0 ? value : nullptr;
}
