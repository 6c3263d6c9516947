/*
 * Opens each name through the case-free lookup. Presence and length are answered by opening and
 * closing the file; a copy streams bytes in 4096-byte blocks.
 */
#include "runtime/whole_file_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/file_lookup.h"
#include "runtime/file_size.h"

namespace {

constexpr size_t kCopyBlock = 4096;

// Two names are the same file when device and inode agree.
bool SameFile(FILE* open, const std::string& path) {
  struct stat openInfo {};
  struct stat pathInfo {};
  return fstat(fileno(open), &openInfo) == 0 && stat(path.c_str(), &pathInfo) == 0 &&
         openInfo.st_dev == pathInfo.st_dev && openInfo.st_ino == pathInfo.st_ino;
}

bool CopyBytes(FILE* from, FILE* to, int64_t size) {
  char block[kCopyBlock];
  for (int64_t left = size; left > 0;) {
    const size_t count = left < static_cast<int64_t>(kCopyBlock) ? static_cast<size_t>(left) : kCopyBlock;
    if (std::fread(block, 1, count, from) != count || std::fwrite(block, 1, count, to) != count) return false;
    left -= static_cast<int64_t>(count);
  }
  return true;
}

}  // namespace

double FILEPRESENT(const BasicString& name) {
  FILE* file = OpenLookedUp(name.CStr());
  if (file == nullptr) return 0.0;
  std::fclose(file);
  return 1.0;
}

double FILELENGTH(const BasicString& name) {
  FILE* file = OpenLookedUp(name.CStr());
  if (file == nullptr) return 0.0;
  const int64_t size = SizeOfOpenFile(file);
  std::fclose(file);
  // The size is clamped to UINT32_MAX, and a failed size gives 0.0.
  return size < 0 ? 0.0 : static_cast<double>(size > UINT32_MAX ? UINT32_MAX : size);
}

void DUPLICATEFILE(const BasicString& source, const BasicString& destination) {
  FILE* from = OpenLookedUp(source.CStr());
  if (from == nullptr) return;
  // The writer opens the destination's looked-up spelling; when that is the
  // source itself, opening it for writing would empty the source.
  std::string written = destination.CStr();
  std::string found;
  // A nonzero result means the lookup found an existing file under another spelling.
  if (GetNoCaseName4Input(destination.CStr(), found) != 0) {
    if (SameFile(from, found)) {
      std::fclose(from);
      return;
    }
    written = found;
  }
  unlink(destination.CStr());
  FILE* to = OpenForWriting(destination.CStr());
  if (to == nullptr) {
    std::fclose(from);
    return;
  }
  const bool copied = CopyBytes(from, to, SizeOfOpenFile(from));
  const bool closed = std::fclose(to) == 0;
  std::fclose(from);
  // A short read or write, or a failed close, removes the file under the spelling that was
  // written.
  if (!copied || !closed) unlink(written.c_str());
}
