#include "runtime/archive_source.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sd_card.h"
#include "runtime/appended_archive.h"
#include "runtime/file_lookup.h"
#include "runtime/file_replace.h"
#include "runtime/pack_codec.h"
#include "runtime/runtime_state.h"

namespace {

// The part of the name after its last '/' or '\'.
std::string LastComponent(const std::string& name) {
  const size_t separator = name.find_last_of("/\\");
  return separator == std::string::npos ? name : name.substr(separator + 1);
}

// 'A' + (low byte of the value mod 26): entries of one name at different
// places of the archive get different temporary files.
char PlaceLetter(int32_t value) { return static_cast<char>('A' + (static_cast<uint32_t>(value) & 0xFF) % 26); }

std::string TemporaryPathFor(const ArchiveEntry& entry, const std::string& directory) {
  return directory + "dmt" + PlaceLetter(entry.offset) + PlaceLetter(entry.storedSize) + entry.name;
}

// Creates the file anew, never through a link planted under its name, and
// writes the bytes. On failure no file is left behind.
bool WriteFreshFile(const std::string& path, const uint8_t* bytes, size_t count) {
  unlink(path.c_str());
  FILE* file = CreateFreshFile(path, 0600);
  if (file == nullptr) {
    std::printf("can't write to file: %s\n", path.c_str());
    return false;
  }
  const bool written = std::fwrite(bytes, 1, count, file) == count;
  if (std::fclose(file) != 0 || !written) {
    std::printf("can't write to file: %s\n", path.c_str());
    unlink(path.c_str());
    return false;
  }
  return true;
}

// The disk step of every resolution: the file opens for reading through the
// case-blind lookup.
bool OpensFromDisk(const std::string& name) {
  FILE* file = OpenLookedUp(name.c_str());
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// The archive, closed on every way out, also when unpacking runs out of
// memory.
using OpenArchive = std::unique_ptr<FILE, int (*)(FILE*)>;

int NotFound(const std::string& name, std::string& resultPath) {
  resultPath.clear();
  std::printf("can't open(3): %s\n", name.c_str());
  return 0;
}

// Unpacks the entry into its temporary file; false for a damaged entry or
// a file that cannot be written.
bool ExtractEntry(FILE* archive, const ArchiveEntry& entry, const std::string& temporaryPath) {
  std::vector<uint8_t> stored;
  if (!ReadStoredEntry(archive, entry, stored)) return false;
  PackCodec codec;
  codec.Decode(stored.data(), static_cast<int32_t>(stored.size()));
  if (!codec.intact) return false;
  return WriteFreshFile(temporaryPath, codec.output, static_cast<size_t>(codec.outputLength));
}

}  // namespace

ArchiveSource::~ArchiveSource() { DeleteLastExtracted(); }

void ArchiveSource::DeleteLastExtracted() {
  if (lastExtracted.empty()) return;
  std::remove(lastExtracted.c_str());
  lastExtracted.clear();
}

int ResolveDataFile(ArchiveSource& source, const char* name, std::string& resultPath) {
  source.DeleteLastExtracted();
  if (name == nullptr || name[0] == 0) {
    resultPath.clear();
    return 0;
  }
  const std::string requested = name;  // name may be resultPath's own text

  if (OpensFromDisk(requested)) {
    resultPath = requested;
    return 1;
  }
  if (!source.enabled) {
    std::printf("can't open(0): %s\n", requested.c_str());
    return 0;
  }
  if (source.archivePath.empty()) {
    source.enabled = false;
    std::printf("can't open(2): %s\n", requested.c_str());
    return 0;
  }
  const OpenArchive archive(OpenLookedUp(source.archivePath.c_str()), std::fclose);
  if (archive == nullptr) {
    source.enabled = false;
    std::printf("can't open(1): %s\n", requested.c_str());
    return 0;
  }

  ArchiveEntry entry;
  const ArchiveSearch search = FindArchiveEntry(archive.get(), LastComponent(requested), entry);
  if (search == ArchiveSearch::kNoTag) {
    source.enabled = false;
    return 0;
  }
  if (search == ArchiveSearch::kNotFound) return NotFound(requested, resultPath);

  const std::string directory = SdCardDirectory();
  std::string temporaryPath = TemporaryPathFor(entry, directory);
  // Both copies of the path are made before the file is written: once it is
  // on the disk, nothing may run out of memory before it is recorded for
  // deletion.
  std::string found = temporaryPath;
  if (directory.empty() || !ExtractEntry(archive.get(), entry, temporaryPath)) return NotFound(requested, resultPath);
  source.lastExtracted = std::move(temporaryPath);
  resultPath.swap(found);
  return 1;
}

void SetArchivePath(const BasicString& dataPath, const BasicString& musicPath) {
  const struct {
    ArchiveSource* source;
    const BasicString& path;
  } assignments[] = {{gRuntime.dataSource, dataPath}, {gRuntime.musicSource, musicPath}};
  for (const auto& assignment : assignments) {
    if (assignment.source == nullptr) continue;
    assignment.source->enabled = true;
    assignment.source->DeleteLastExtracted();
    assignment.source->archivePath = assignment.path.CStr();
  }
}

int ResolveDataFileFromData(const char* name, std::string& resultPath) {
  if (gRuntime.dataSource != nullptr) return ResolveDataFile(*gRuntime.dataSource, name, resultPath);
  if (name == nullptr || name[0] == 0) return 0;
  const std::string requested = name;  // name may be resultPath's own text
  if (!OpensFromDisk(requested)) return 0;
  resultPath = requested;
  return 1;
}

// Without a source the pointer is not even written: a command on another
// thread may be reading it.
void ReleaseArchiveSource(ArchiveSource*& source) {
  if (source == nullptr) return;
  delete source;
  source = nullptr;
}

bool ResolveDataFileInPlace(BasicString& name) {
  std::string path = name.CStr();
  const int found = ResolveDataFileFromData(name.CStr(), path);
  name.AssignCStr(path.c_str());
  return found != 0;
}
