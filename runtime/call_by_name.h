// The generated program's table of SUBs that can be called by name.
#pragma once

#include <cstdint>

#include "runtime/basic_string.h"

struct CallByNameEntry {
  void (*function)();
  const char* name;
};

// Defined by the generated program.
extern const CallByNameEntry CallByNameTable[];
extern const int32_t CallByNameTableSize;

// Calls the SUB whose name matches byte for byte; 1.0 when one was called.
double CALLBYNAME(const BasicString& name);
