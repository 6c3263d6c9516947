/*
 * Keeps the lines of one text file in a single never-destroyed LineFile and serves LINEFILEPUT and
 * LINEFILEGET from it. Each command takes the flushed-objects lock, then Put or Get calls Switch
 * with the file name. If that name is already held, Switch returns at once; otherwise it writes
 * the held file back when dirty, clears every slot and loads up to 256 lines. Put marks the file
 * dirty and can raise the highest index. A flush registered for the exit path calls
 * Switch(nullptr), so the last changes reach the disk.
 */
#include "runtime/line_file.h"

#include <cstring>

#include "platform/number_convert.h"
#include "runtime/archive_source.h"
#include "runtime/concat.h"
#include "runtime/error_exit.h"
#include "runtime/file_channel.h"
#include "runtime/file_lookup.h"
#include "runtime/file_replace.h"
#include "runtime/flushed_objects.h"
#include "runtime/never_destroyed.h"

namespace {

// The exit path's flush writes it back, also after the globals are gone.
LineFile& TheLineFile() {
  static NeverDestroyed<LineFile> lineFile;
  return lineFile.Get();
}

// Building this global during static initialisation registers the flush before any command can
// run.
struct FlushOnExit {
  FlushOnExit() {
    RegisterExitFlush([] { TheLineFile().Flush(); });
  }
} gFlushOnExit;

bool ValidIndex(uint32_t index) { return index < LineFile::kLineCount; }

// Copies text into a slot, cut to the slot's room.
void CopyIntoSlot(char* slot, const char* text) {
  // The text is cut to 1023 bytes, so 1500 bytes of text store their first 1023 bytes and a NUL.
  const size_t length = strnlen(text, LineFile::kSlotSize - 1);
  std::memcpy(slot, text, length);
  slot[length] = 0;
}

}  // namespace

double LineFile::Switch(const char* name) {
  // The names are compared byte for byte, so another spelling of the same file writes back and
  // reloads.
  if (name != nullptr && name_ == name) return 0.0;
  // The write-back has to come before the memset below wipes the lines.
  if (!name_.empty() && dirty_) WriteBack();
  std::memset(lines_, 0, sizeof lines_);
  dirty_ = false;
  highest_ = 0;
  name_.clear();
  if (name == nullptr) return 0.0;
  // The name is recorded before the load is tried.
  name_ = name;
  std::string resolved;
  FileChannel file;
  if (ResolveDataFileFromData(name, resolved) == 0 || !file.OpenForReading(resolved.c_str())) {
    SetErrorCode(kErrorFile);
    return 3.0;
  }
  char line[kTextLineBufferSize];
  for (int index = 0; index < kLineCount; ++index) {
    // Reaching end of file ends the load. After it, highest_ is the last index read; an empty file
    // leaves it at 0.
    if (ReadTextLine(file.file, line).endOfFile) break;
    CopyIntoSlot(lines_[index], line);
    highest_ = index;
  }
  return 0.0;
}

void LineFile::WriteBack() {
  ReplaceFileContents(name_.c_str(), [this](FILE* file) {
    for (int index = 0; index <= highest_; ++index) {
      if (std::fputs(lines_[index], file) == EOF || std::fputs("\r\n", file) == EOF) return false;
    }
    return true;
  });
}

void LineFile::Put(const char* name, uint32_t index, const char* text) {
  // The index is checked before Switch, so a bad index neither writes back nor loads.
  if (!ValidIndex(index)) {
    SetErrorCode(kErrorChannelOrMemory);
    return;
  }
  Switch(name);
  CopyIntoSlot(lines_[index], text);
  if (static_cast<int32_t>(index) > highest_) highest_ = static_cast<int32_t>(index);
  dirty_ = true;
}

BasicString LineFile::Get(const char* name, uint32_t index) {
  if (!ValidIndex(index)) {
    SetErrorCode(kErrorChannelOrMemory);
    return BasicString("NO_DATA");
  }
  if (Switch(name) != 0.0) return BasicString("NO_FILE");
  BasicString line(lines_[index]);
  line.TrimControlTail();
  // A line that is empty after trimming reads as "NO_DATA", just like stored text "NO_DATA".
  return line.Length() == 0 ? BasicString("NO_DATA") : line;
}

void LINEFILEPUT(const BasicString& name, int index, const BasicString& text) {
  const FlushedObjectsLock lock;
  // A negative index wraps: -1 becomes 4294967295, fails ValidIndex and records the error.
  TheLineFile().Put(name.CStr(), static_cast<uint32_t>(index), text.CStr());
}

void LINEFILEPUT(const BasicString& name, double index, const BasicString& text) {
  const FlushedObjectsLock lock;
  TheLineFile().Put(name.CStr(), static_cast<uint32_t>(ToInt32(index)), text.CStr());
}

void LINEFILEPUT(const BasicString& name, double index, double value) {
  LINEFILEPUT(name, index, NumberToString(value));
}

BasicString LINEFILEGET_S(const BasicString& name, int index) {
  const FlushedObjectsLock lock;
  return TheLineFile().Get(name.CStr(), static_cast<uint32_t>(index));
}

BasicString LINEFILEGET_S(const BasicString& name, double index) {
  const FlushedObjectsLock lock;
  return TheLineFile().Get(name.CStr(), static_cast<uint32_t>(ToInt32(index)));
}

double LINEFILEGET(const BasicString& name, double index) { return LINEFILEGET_S(name, index).ToNumber(); }
