#include "runtime/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "runtime/file_lookup.h"

namespace {

constexpr int kNameAttempts = 100;

// A new file beside the target. Its permissions follow the target's when
// the target exists, else the process's defaults.
FILE* CreateBeside(const std::string& target, std::string& temporaryPath) {
  struct stat targetInfo {};
  const bool targetExists = stat(target.c_str(), &targetInfo) == 0;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporaryPath = target + ".new" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    FILE* file = CreateFreshFile(temporaryPath, 0666);
    if (file == nullptr && errno == EEXIST) continue;
    if (file != nullptr && targetExists) fchmod(fileno(file), targetInfo.st_mode & 07777);
    return file;
  }
  return nullptr;
}

bool Fail(const char* name) {
  std::printf("can't write to file: %s\n", name);
  return false;
}

}  // namespace

FILE* CreateFreshFile(const std::string& path, mode_t permissions) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
  if (descriptor < 0) return nullptr;
  FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    const int error = errno;
    close(descriptor);
    unlink(path.c_str());
    errno = error;
  }
  return file;
}

bool ReplaceFileContents(const char* name, const std::function<bool(FILE*)>& writeContents) {
  // The messages are those of deleting the file and opening it for writing
  // afresh: the lookup finds at most another spelling of the name, and the
  // open falls back on the name as given when it finds none.
  std::string otherSpelling;
  const bool foundOther = LookUpOtherSpelling(name, otherSpelling) != 0;
  struct stat nameInfo {};
  const std::string target = foundOther && stat(name, &nameInfo) != 0 ? otherSpelling : name;

  std::string temporaryPath;
  FILE* file = CreateBeside(target, temporaryPath);
  if (!foundOther || file == nullptr) ReportPlainWriteOpen(file != nullptr);
  if (file == nullptr) return Fail(name);
  bool written = writeContents(file);
  written = std::fflush(file) == 0 && written;
  written = fsync(fileno(file)) == 0 && written;
  written = std::fclose(file) == 0 && written;
  if (!written || std::rename(temporaryPath.c_str(), target.c_str()) != 0) {
    unlink(temporaryPath.c_str());
    return Fail(name);
  }
  return true;
}
