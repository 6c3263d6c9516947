/*
 * Keeps the eight channel records and maps a channel number to one of them, ending the program on
 * a bad number or a closed channel. OPENCHANNEL, CLOSECHANNEL and FILEATEND take the
 * flushed-objects lock before they touch a record. The flush registered for the exit path closes
 * every channel.
 */
#include "runtime/channel_table.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <limits>

#include "platform/number_convert.h"
#include "runtime/channel_commands.h"
#include "runtime/error_exit.h"
#include "runtime/file_lookup.h"
#include "runtime/flushed_objects.h"
#include "runtime/never_destroyed.h"

namespace {

// The exit path's flush closes them, also after the globals are gone.
std::array<FileChannel, kChannelCount>& Channels() {
  static NeverDestroyed<std::array<FileChannel, kChannelCount>> channels;
  return channels.Get();
}

// Every channel is closed, its data on disk, before the exit path moves on.
struct CloseOnExit {
  CloseOnExit() { RegisterExitFlush(CloseAllChannels); }
} gCloseOnExit;

}  // namespace

FileChannel& CheckedChannel(double channel) {
  // The test is written as a negated range check so that NaN, for which every comparison is false,
  // also ends the program.
  if (!(channel >= 0.0 && channel < kChannelCount)) FailWithError(kErrorChannelOrMemory);
  return Channels()[ToInt32(channel)];
}

FILE* OpenFileOf(FileChannel& channel) {
  if (channel.file == nullptr) FailWithError(kErrorFile);
  return channel.file;
}

void AdvanceReadPosition(FileChannel& channel, int64_t count) {
  const int64_t position = int64_t{channel.readPosition} + count;
  constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
  // The position is clamped rather than wrapped: 2147483000 plus 1000 stays at 2147483647 instead
  // of turning negative.
  channel.readPosition = static_cast<int32_t>(position < kLowest ? kLowest : position > kHighest ? kHighest : position);
}

double OPENCHANNEL(double channel, const BasicString& name, double mode) {
  const FlushedObjectsLock lock;
  FileChannel& record = CheckedChannel(channel);
  // Any file already open on the channel is closed first, so reopening a channel drops its old
  // file.
  record.Close();
  if (ToInt32(mode) != 0) return record.OpenForReading(name.CStr()) ? 1.0 : 0.0;
  // The old file is deleted before it is opened for writing, which is how mode 0 replaces it; the
  // result of unlink is ignored, so a name with no file behind it is fine.
  unlink(name.CStr());
  record.file = OpenForWriting(name.CStr());
  return record.file != nullptr ? 1.0 : 0.0;
}

void CLOSECHANNEL(double channel) {
  const FlushedObjectsLock lock;
  CheckedChannel(channel).Close();
}

double FILEATEND(double channel) {
  const FlushedObjectsLock lock;
  const FileChannel& record = CheckedChannel(channel);
  // Both values are compared as unsigned, so a position clamped to a negative value reads as very
  // large and counts as at end.
  return static_cast<uint32_t>(record.size) <= static_cast<uint32_t>(record.readPosition) ? 1.0 : 0.0;
}

void CloseAllChannels() {
  // This takes no lock of its own; FlushEverything takes the lock before it runs the registered
  // flushes.
  for (int channel = kChannelCount - 1; channel >= 0; --channel) Channels()[channel].Close();
}
