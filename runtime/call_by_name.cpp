/*
 * Runs a SUB of the generated program that is chosen by name at run time, scanning the table in
 * order; when no entry matches, it prints a failure line.
 */
#include "runtime/call_by_name.h"

#include <cstdio>
#include <cstring>

double CALLBYNAME(const BasicString& name) {
  for (int32_t i = 0; i < CallByNameTableSize; ++i) {
    const CallByNameEntry& entry = CallByNameTable[i];
    if (std::strcmp(entry.name, name.CStr()) == 0) {
      entry.function();
      return 1.0;
    }
  }
  BasicString failure("CALLBYNAME \"");
  failure.Append(name);
  failure.AppendCStr("\" *** failed ***\n");
  failure.Print();
  return 0.0;
}
