// Reading the archive appended to the executable. The file ends with a
// 7-byte trailer: the tag "dmT" and a signed 32-bit offset D of the
// directory (from the start of the file when D >= 0, -D bytes before its
// end when D < 0). Each directory record holds a name length n (0 ends the
// directory), n name bytes, and the entry's offset and stored size (both
// signed 32-bit; the offset counted like D). An entry's stored bytes are its
// unpacked size (32-bit) and an LZO1X stream. All integers little-endian.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct ArchiveEntry {
  std::string name;  // as the directory spells it
  int32_t offset = 0;
  int32_t storedSize = 0;
  int64_t position = 0;  // the offset as a position from the start of the file
};

enum class ArchiveSearch {
  kFound,
  kNoTag,     // the file carries no archive
  kNotFound,  // unreadable trailer or directory, or no matching entry
};

// Looks for the first record whose name equals component without regard to
// case. Records whose names could not safely name a file are skipped.
ArchiveSearch FindArchiveEntry(FILE* archive, const std::string& component, ArchiveEntry& entry);

// Reads an entry's stored bytes; false when they do not lie whole within
// the file or cannot be read (a damaged entry).
bool ReadStoredEntry(FILE* archive, const ArchiveEntry& entry, std::vector<uint8_t>& stored);

// A name can become a file name when it is not empty, not "." or "..", and
// holds no '/', '\' or NUL.
bool IsSafeEntryName(const std::string& name);
