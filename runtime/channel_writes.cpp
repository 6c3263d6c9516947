/*
 * Writes numbers and text to an open channel. Integers go out as the low little-endian bytes of
 * the unsigned 32-bit value, doubles as raw bytes, and text lines end in "\r\n". Every write goes
 * through WriteAll, which checks the channel and fails the program on a short write.
 */
#include <cstdio>

#include "platform/byte_order.h"
#include "platform/number_convert.h"
#include "runtime/channel_commands.h"
#include "runtime/channel_table.h"
#include "runtime/concat.h"
#include "runtime/error_exit.h"
#include "runtime/flushed_objects.h"

namespace {

// Writing nothing counts as a failed write.
void WriteAll(double channel, const void* bytes, size_t count) {
  const FlushedObjectsLock lock;
  FILE* file = OpenFileOf(CheckedChannel(channel));
  // A zero count also fails, so FILEWRITESTR with an empty text ends the program with error 3.
  if (count == 0 || std::fwrite(bytes, 1, count, file) != count) FailWithError(kErrorFile);
}

void WriteUnsigned(double channel, double value, int byteCount) {
  uint8_t bytes[4];
  // For example, 300 written as a byte gives 0x2C, its low 8 bits.
  StoreLittleEndian(ToUInt32(value), bytes, byteCount);
  WriteAll(channel, bytes, static_cast<size_t>(byteCount));
}

}  // namespace

void FILEWRITEBYTE(double channel, double value) { WriteUnsigned(channel, value, 1); }
void FILEWRITEWORD(double channel, double value) { WriteUnsigned(channel, value, 2); }
void FILEWRITELONG(double channel, double value) { WriteUnsigned(channel, value, 4); }

void FILEWRITEDOUBLE(double channel, double value) {
  uint8_t bytes[kRawDoubleSize];
  StoreRawDouble(value, bytes);
  WriteAll(channel, bytes, sizeof bytes);
}

void FILEWRITESTR(double channel, const BasicString& text) { WriteAll(channel, text.CStr(), text.Length()); }

void FILEWRITETEXTLINE(double channel, const BasicString& text) {
  // The text is copied so the caller's string never gets the "\r\n"; an empty text still writes
  // two bytes.
  BasicString line(text);
  line.AppendCStr("\r\n");
  FILEWRITESTR(channel, line);
}

void FILEWRITENUMBER(double channel, double value) { FILEWRITETEXTLINE(channel, NumberToString(value)); }
