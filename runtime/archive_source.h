// Data files come from disk when they are there, else from the archive
// appended to the executable: the entry with the same last path component
// is unpacked into a temporary file on the SD card, which the caller opens.
// Two sources read the archive: one for music, one for every other file;
// each deletes the file it unpacked last at its next request, so music
// keeps its file while other data files come and go.
#pragma once

#include <string>

#include "runtime/basic_string.h"

class ArchiveSource {
 public:
  ArchiveSource() = default;
  ArchiveSource(const ArchiveSource&) = delete;
  ArchiveSource& operator=(const ArchiveSource&) = delete;
  // Deletes the file unpacked last.
  ~ArchiveSource();

  // Deletes the file unpacked last, if any, and forgets it.
  void DeleteLastExtracted();

  // Cleared for good (until the path is set again) when the archive turns
  // out to be missing or not an archive.
  bool enabled = true;
  std::string archivePath;    // the file that carries the archive
  std::string lastExtracted;  // the temporary file written last; empty when none
};

// 1 when the data file is available: resultPath holds name exactly as given
// (on disk) or the path of the unpacked temporary file. 0 when it is in
// neither place, the entry is damaged or cannot be unpacked; resultPath is
// then left alone or emptied. name may be resultPath's own text.
int ResolveDataFile(ArchiveSource& source, const char* name, std::string& resultPath);

// Points the data source and the music source of the runtime at the files
// that carry their archives, forgetting what they unpacked before.
void SetArchivePath(const BasicString& dataPath, const BasicString& musicPath);

// Resolves through the runtime's data source; before start-up has made it,
// only files on disk are found.
int ResolveDataFileFromData(const char* name, std::string& resultPath);
// The lookup step of the commands that load data files: name is replaced in
// place by what the lookup left (the path to open, the name unchanged, or
// the empty text); true when the file is available.
bool ResolveDataFileInPlace(BasicString& name);

// The shutdown step of one source: deletes its object (and with it its
// last temporary file) and clears the pointer; nothing when it is null.
void ReleaseArchiveSource(ArchiveSource*& source);
