#include "runtime/file_lookup.h"

#include <dirent.h>
#include <strings.h>

#include <memory>

namespace {

bool OpensForReading(const char* path) {
  FILE* file = std::fopen(path, "rbe");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// The first entry of the directory whose name equals filePart without regard
// to case, in the order the system lists them; with passOverExactSpelling,
// an entry spelled exactly as filePart does not count.
bool FindEntryWithoutCase(const std::string& directory, const std::string& filePart, bool passOverExactSpelling,
                          std::string& entryName) {
  // Closed on every way out, also when taking the name runs out of memory.
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(directory.c_str()), closedir);
  if (listing == nullptr) {
    std::printf("cannot read directory %s - watch case sensitivity for directory names!\n", directory.c_str());
    return false;
  }
  while (const dirent* entry = readdir(listing.get())) {
    if (passOverExactSpelling && filePart == entry->d_name) continue;
    if (strcasecmp(entry->d_name, filePart.c_str()) == 0) {
      entryName = entry->d_name;
      return true;
    }
  }
  return false;
}

// The lookup's search, made once a name does not open as given: its last
// component is looked for in its directory without regard to case.
int LookUpInDirectory(const std::string& requested, std::string& resultPath, bool passOverExactSpelling) {
  std::printf("fopen(\"%s\", \"rb\") failed.\n", requested.c_str());

  const size_t slash = requested.rfind('/');
  std::string prefix;  // what comes before the file part, its '/' included
  std::string directory = ".";
  if (slash != std::string::npos) {
    std::puts("internal error: relative pathname and non-matching case sensitivity");
    prefix = requested.substr(0, slash + 1);
    directory = slash == 0 ? "/" : requested.substr(0, slash);
  }
  std::string entryName;
  if (FindEntryWithoutCase(directory, requested.substr(prefix.size()), passOverExactSpelling, entryName)) {
    resultPath = prefix + entryName;
    std::printf("can open(\"%s\") luckily\n", resultPath.c_str());
    return 1;
  }
  std::puts("GetNoCaseName4Input - bailing out");
  return 0;
}

}  // namespace

int GetNoCaseName4Input(const char* name, std::string& resultPath) {
  const std::string requested = name;  // name may be resultPath's own text
  if (OpensForReading(requested.c_str())) {
    resultPath = requested;
    return 1;
  }
  return LookUpInDirectory(requested, resultPath, false);
}

int LookUpOtherSpelling(const char* name, std::string& resultPath) {
  return LookUpInDirectory(name, resultPath, true);
}

void ReportPlainWriteOpen(bool opened) { std::printf("ok, write mode - simply fopen now (%d)\n", opened ? 1 : 0); }

FILE* OpenLookedUp(const char* name) {
  std::string found;
  if (GetNoCaseName4Input(name, found) == 0) return nullptr;
  return std::fopen(found.c_str(), "rbe");
}

FILE* OpenForWriting(const char* name) {
  FILE* file = nullptr;
  std::string found;
  if (GetNoCaseName4Input(name, found) != 0) file = std::fopen(found.c_str(), "wbe");
  if (file == nullptr) {
    file = std::fopen(name, "wbe");
    ReportPlainWriteOpen(file != nullptr);
  }
  if (file == nullptr) {
    file = std::fopen(name, "wbe");
    if (file == nullptr) std::printf("can't write to file: %s\n", name);
  }
  return file;
}
