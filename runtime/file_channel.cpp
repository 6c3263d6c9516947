#include "runtime/file_channel.h"

#include <sys/types.h>

#include <cstring>
#include <limits>

#include "runtime/file_lookup.h"
#include "runtime/file_size.h"

namespace {

int32_t MeasureSize(FILE* file) {
  const int64_t size = SizeOfOpenFile(file);
  if (size <= 0) return 0;
  return size > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(size);
}

}  // namespace

bool FileChannel::OpenForReading(const char* name) {
  Close();
  file = OpenLookedUp(name);
  if (file == nullptr) return false;
  size = MeasureSize(file);
  readPosition = 0;
  return true;
}

void FileChannel::Close() {
  if (file != nullptr) std::fclose(file);
  file = nullptr;
  size = 0;
  readPosition = 0;
}

TextLineRead ReadTextLine(FILE* file, char* buffer) {
  std::memset(buffer, 0, kTextLineBufferSize);
  TextLineRead result;
  // Ends the line at lineFeed and moves the file position by move: back to
  // just after a real LF, or one past the end when the file ended the line.
  const auto endLineAt = [&](char* lineFeed, int64_t move) {
    *lineFeed = 0;
    fseeko(file, static_cast<off_t>(move), SEEK_CUR);
    result.consumed += move;
    if (lineFeed > buffer && lineFeed[-1] == '\r') lineFeed[-1] = 0;
    return result;
  };
  for (int start = 0; start < kTextLineMax; start += kTextLinePart) {
    char* part = buffer + start;
    const size_t count = std::fread(part, 1, kTextLinePart, file);
    if (count == 0) {
      // Nothing at all: the file has no more lines. After whole parts of a
      // line, the end of the file ends that line.
      if (start == 0) {
        result.endOfFile = true;
        return result;
      }
      return endLineAt(part, 1);
    }
    result.consumed += static_cast<int64_t>(count);
    size_t searched = count;
    // The end of the file ends the line as an LF would.
    if (count < static_cast<size_t>(kTextLinePart)) part[searched++] = '\n';
    char* lineFeed = static_cast<char*>(std::memchr(part, '\n', searched));
    if (lineFeed != nullptr) return endLineAt(lineFeed, (lineFeed - part) + 1 - static_cast<int64_t>(count));
  }
  return result;
}
