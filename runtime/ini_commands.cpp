#include "runtime/ini_commands.h"

#include "runtime/error_exit.h"
#include "runtime/flushed_objects.h"
#include "runtime/ini_store.h"
#include "runtime/never_destroyed.h"

namespace {

// The exit path's flush writes it out, also after the globals are gone.
IniStore& Store() {
  static NeverDestroyed<IniStore> store;
  return store.Get();
}

struct ReleaseOnExit {
  ReleaseOnExit() {
    RegisterExitFlush([] { Store().Release(); });
  }
} gReleaseOnExit;

}  // namespace

void INIUSE(const BasicString& name) {
  const FlushedObjectsLock lock;
  // The name may be a text of the store itself; Load starts by clearing it.
  const BasicString copy(name);
  Store().Save();
  Store().Load(copy);
}

BasicString INIVALUE_S(const BasicString& section, const BasicString& key) {
  const FlushedObjectsLock lock;
  const BasicString* value = Store().Find(section, key);
  return value != nullptr ? *value : BasicString("NO_DATA");
}

void INISTOREVALUE(const BasicString& section, const BasicString& key, const BasicString& value) {
  const FlushedObjectsLock lock;
  Store().StoreValue(section, key, value);
}
