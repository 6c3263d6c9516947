/*
 * Locates an entry in the archive appended to an executable and reads its stored bytes.
 * FindArchiveEntry reads the trailer, seeks to the directory and scans its records for a
 * case-insensitive match. It turns the match's offset into a file position, which ReadStoredEntry
 * later checks against the file size before reading.
 */
#include "runtime/appended_archive.h"

#include <strings.h>
#include <sys/types.h>

#include <cstring>

#include "platform/byte_order.h"
#include "runtime/file_size.h"

namespace {

constexpr int kTrailerSize = 7;
constexpr char kTag[] = "dmT";
constexpr int kTagSize = 3;
// The smallest stored entry: its 4-byte unpacked size.
constexpr int32_t kMinStoredSize = 4;

bool SeekTo(FILE* file, int64_t offset, int whence) {
  return fseeko(file, static_cast<off_t>(offset), whence) == 0;
}

bool ReadBytes(FILE* file, void* bytes, size_t count) { return std::fread(bytes, 1, count, file) == count; }

bool ReadInt32(FILE* file, int32_t& value) {
  uint8_t bytes[4];
  if (!ReadBytes(file, bytes, sizeof bytes)) return false;
  value = static_cast<int32_t>(LoadLittleEndian(bytes, 4));
  return true;
}

bool ReadRecord(FILE* archive, ArchiveEntry& record) {
  uint8_t nameLength = 0;
  // A zero length ends the directory, so it stops the scan just as a failed read does.
  if (!ReadBytes(archive, &nameLength, 1) || nameLength == 0) return false;
  char name[255];
  if (!ReadBytes(archive, name, nameLength)) return false;
  record.name.assign(name, nameLength);
  return ReadInt32(archive, record.offset) && ReadInt32(archive, record.storedSize);
}

}  // namespace

bool IsSafeEntryName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

ArchiveSearch FindArchiveEntry(FILE* archive, const std::string& component, ArchiveEntry& entry) {
  const int64_t fileSize = SizeOfOpenFile(archive);
  if (fileSize < kTrailerSize) return ArchiveSearch::kNotFound;
  char tag[kTagSize];
  if (!SeekTo(archive, -kTrailerSize, SEEK_END) || !ReadBytes(archive, tag, kTagSize)) return ArchiveSearch::kNotFound;
  // A readable trailer without the tag means the file carries no archive, which callers can tell
  // apart from a damaged one.
  if (std::memcmp(tag, kTag, kTagSize) != 0) return ArchiveSearch::kNoTag;
  int32_t directory = 0;
  if (!ReadInt32(archive, directory)) return ArchiveSearch::kNotFound;
  const bool fromEnd = directory < 0;
  if (!SeekTo(archive, directory, fromEnd ? SEEK_END : SEEK_SET)) return ArchiveSearch::kNotFound;

  ArchiveEntry record;
  while (ReadRecord(archive, record)) {
    if (!IsSafeEntryName(record.name) || strcasecmp(record.name.c_str(), component.c_str()) != 0) continue;
    // Offsets count from the end whenever the directory's offset did: with a 1000-byte file and an
    // entry offset of -500, the position is 500.
    record.position = (fromEnd ? fileSize : 0) + int64_t{record.offset};
    entry = record;
    return ArchiveSearch::kFound;
  }
  return ArchiveSearch::kNotFound;
}

bool ReadStoredEntry(FILE* archive, const ArchiveEntry& entry, std::vector<uint8_t>& stored) {
  const int64_t fileSize = SizeOfOpenFile(archive);
  if (fileSize < 0) return false;
  // For example, a 1000-byte file with position 990 and stored size 20 is refused, since 1010 runs
  // past the end.
  if (entry.storedSize < kMinStoredSize || entry.position < 0 || entry.position + entry.storedSize > fileSize) {
    return false;
  }
  stored.resize(static_cast<size_t>(entry.storedSize));
  return SeekTo(archive, entry.position, SEEK_SET) && ReadBytes(archive, stored.data(), stored.size());
}
