#include "runtime/ini_commands.h"

#include "runtime/error_exit.h"
#include "runtime/flushed_objects.h"
#include "runtime/ini_store.h"

namespace {

IniStore gIniStore;

struct ReleaseOnExit {
  ReleaseOnExit() {
    RegisterExitFlush([] { gIniStore.Release(); });
  }
} gReleaseOnExit;

}  // namespace

void INIUSE(const BasicString& name) {
  const FlushedObjectsLock lock;
  // The name may be a text of the store itself; Load starts by clearing it.
  const BasicString copy(name);
  gIniStore.Save();
  gIniStore.Load(copy);
}

BasicString INIVALUE_S(const BasicString& section, const BasicString& key) {
  const FlushedObjectsLock lock;
  const BasicString* value = gIniStore.Find(section, key);
  return value != nullptr ? *value : BasicString("NO_DATA");
}

void INISTOREVALUE(const BasicString& section, const BasicString& key, const BasicString& value) {
  const FlushedObjectsLock lock;
  gIniStore.StoreValue(section, key, value);
}
