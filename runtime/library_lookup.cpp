/*
 * Looks a symbol up through dlsym in the handle whose name, at the same index, equals the
 * lower-cased library name; entries with a null handle are passed over.
 */
#include "runtime/library_lookup.h"

#include <dlfcn.h>

#include <cstdlib>

#include "runtime/runtime_state.h"
#include "runtime/string_commands.h"

std::vector<void*> LibraryHandleList;
std::vector<BasicString> LibraryNameList;

namespace {

struct ReleaseAtExit {
  // Registered during static initialization, so the handles are closed when the program exits
  // normally.
  ReleaseAtExit() { std::atexit(ReleaseLibraries); }
} gReleaseAtExit;

}  // namespace

void GetLibrarySymbol(BasicString& library, const BasicString& symbol, void** result) {
  *result = nullptr;
  library = LOWERTEXT_S(library);
  for (size_t i = 0; i < LibraryNameList.size(); ++i) {
    if ((LibraryNameList[i] == library) != 0.0 && LibraryHandleList[i] != nullptr) {
      *result = dlsym(LibraryHandleList[i], symbol.CStr());
      return;
    }
  }
  if (gRuntime.debugLineFlag == 0) return;
  BasicString report("Failed to load: ");
  report.Append(library);
  report.Print();
}

void ReleaseLibraries() {
  for (void* handle : LibraryHandleList) {
    if (handle != nullptr) dlclose(handle);
  }
  // Swapping with empty vectors frees the storage as well as the elements.
  std::vector<void*>().swap(LibraryHandleList);
  std::vector<BasicString>().swap(LibraryNameList);
}
