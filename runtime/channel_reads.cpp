#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>

#include "platform/byte_order.h"
#include "platform/number_convert.h"
#include "runtime/channel_commands.h"
#include "runtime/channel_table.h"
#include "runtime/error_exit.h"
#include "runtime/flushed_objects.h"

namespace {

// Reads exactly count bytes, counting them as consumed first (a failed read
// still counts); a short read ends the program with error 3.
void ReadExactly(double channel, uint8_t* bytes, size_t count) {
  const FlushedObjectsLock lock;
  FileChannel& record = CheckedChannel(channel);
  AdvanceReadPosition(record, static_cast<int64_t>(count));
  FILE* file = OpenFileOf(record);
  if (std::fread(bytes, 1, count, file) != count) FailWithError(kErrorFile);
}

double ReadUnsigned(double channel, int byteCount) {
  uint8_t bytes[4];
  ReadExactly(channel, bytes, static_cast<size_t>(byteCount));
  return LoadLittleEndian(bytes, byteCount);
}

// Bytes left between the position and the end of a regular file; -1 for
// files whose end is not known in advance (pipes, devices).
int64_t BytesLeft(FILE* file) {
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  const off_t position = ftello(file);
  return position < 0 ? -1 : static_cast<int64_t>(info.st_size) - position;
}

}  // namespace

double FILEREADBYTE(double channel) { return ReadUnsigned(channel, 1); }
double FILEREADWORD(double channel) { return ReadUnsigned(channel, 2); }
double FILEREADLONG(double channel) { return ReadUnsigned(channel, 4); }

double FILEREADDOUBLE(double channel) {
  uint8_t bytes[kRawDoubleSize];
  ReadExactly(channel, bytes, sizeof bytes);
  return LoadRawDouble(bytes);
}

BasicString FILEREADSTR(double channel, double n) {
  const FlushedObjectsLock lock;
  BasicString result;
  const int32_t count = ToInt32(n);
  if (count <= 0) return result;
  FileChannel& record = CheckedChannel(channel);
  AdvanceReadPosition(record, count);
  FILE* file = OpenFileOf(record);
  // A count beyond the end fails without first allocating room for it.
  const int64_t left = BytesLeft(file);
  if (left >= 0 && count > left) FailWithError(kErrorFile);
  char* buffer = result.WriteBuffer(static_cast<uint32_t>(count));
  if (std::fread(buffer, 1, static_cast<size_t>(count), file) != static_cast<size_t>(count)) FailWithError(kErrorFile);
  result.Recount();
  return result;
}

BasicString FILEREADTEXTLINE(double channel) {
  const FlushedObjectsLock lock;
  FileChannel& record = CheckedChannel(channel);
  FILE* file = OpenFileOf(record);
  BasicString line;
  const TextLineRead read = ReadTextLine(file, line.WriteBuffer(kTextLineBufferSize));
  AdvanceReadPosition(record, read.consumed);
  if (read.endOfFile) FailWithError(kErrorFile);
  line.Recount();
  return line;
}

double FILEREADNUMBER(double channel) { return FILEREADTEXTLINE(channel).ToNumber(); }
