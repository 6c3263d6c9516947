// An open file with its size and read position: the record behind the
// dialect's eight file channels, also used by the INI and image readers;
// and the one text-line reader of the channels, the line file and the INI
// loader.
#pragma once

#include <cstdint>
#include <cstdio>

struct FileChannel {
  FILE* file = nullptr;
  int32_t size = 0;          // measured when opened for reading; 0 for writing
  int32_t readPosition = 0;  // bytes consumed by the read commands

  FileChannel() = default;
  FileChannel(const FileChannel&) = delete;
  FileChannel& operator=(const FileChannel&) = delete;
  ~FileChannel() { Close(); }

  // Closes what the record held, then opens the name (its last component
  // looked up without case) for reading and measures it.
  bool OpenForReading(const char* name);
  // Closes the file if open and clears every field.
  void Close();
};

// A line is read in parts of 64 bytes, at most 16 of them.
constexpr int kTextLinePart = 64;
constexpr int kTextLineMax = 16 * kTextLinePart;
// Room for the longest line and its terminating NUL.
constexpr int kTextLineBufferSize = kTextLineMax + 1;

struct TextLineRead {
  bool endOfFile = false;  // a part read returned no byte
  // How far the file position moved: the bytes read plus the move back to
  // just after the line's LF (one past the end when the file ended the line).
  int64_t consumed = 0;
};

// Reads one line into buffer (kTextLineBufferSize bytes, always
// NUL-terminated): the line ends at the first LF, with one CR before it
// dropped; the end of the file ends a line too. A line longer than
// kTextLineMax bytes comes back in pieces.
TextLineRead ReadTextLine(FILE* file, char* buffer);
