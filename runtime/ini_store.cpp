/*
 * Holds an INI file in memory as sections of pairs. Load passes each line from ReadTextLine to
 * ParseIniLine and gathers pairs under the latest header until the next one arrives. Save writes
 * the whole list back through ReplaceFileContents, but only once StoreValue has set dirty. Every
 * lookup and change goes through Section, which takes the first section whose name matches without
 * regard to case.
 */
#include "runtime/ini_store.h"

#include <strings.h>

#include <string>

#include "runtime/archive_source.h"
#include "runtime/file_channel.h"
#include "runtime/file_replace.h"
#include "runtime/ini_line.h"

namespace {

bool SameName(const BasicString& a, const BasicString& b) { return strcasecmp(a.CStr(), b.CStr()) == 0; }

// A text as one line of the file: a CR or LF inside a name or value would
// start a line of its own, so they are left out.
bool WriteText(FILE* file, const BasicString& text) {
  for (const char* p = text.CStr(); *p != 0; ++p) {
    if (*p != '\r' && *p != '\n' && std::fputc(*p, file) == EOF) return false;
  }
  return true;
}

bool WriteStore(FILE* file, const std::vector<IniSection>& sections) {
  for (const IniSection& section : sections) {
    if (std::fputs("[", file) == EOF || !WriteText(file, section.name) || std::fputs("]\r\n", file) == EOF) return false;
    for (const IniPair& pair : section.pairs) {
      if (!WriteText(file, pair.key) || std::fputc('=', file) == EOF || !WriteText(file, pair.value) ||
          std::fputs("\r\n", file) == EOF) {
        return false;
      }
    }
  }
  return true;
}

// Sections without pairs never reach the store.
void AddGathered(std::vector<IniSection>& sections, IniSection& gathered) {
  // Copies the gathered pairs under the current name and keeps that name. Pairs before any header
  // land in a section with an empty name, and "[A]" a=1 "[]" b=2 gives two sections named A, of
  // which lookups see only the first.
  if (!gathered.pairs.empty()) sections.push_back(gathered);
  gathered.pairs.clear();
}

}  // namespace

void IniStore::Load(const BasicString& name) {
  dirty = false;
  sections.clear();
  fileName = name;
  std::string resolved;
  FileChannel file;
  // A name that does not resolve or does not open leaves the store empty but keeps fileName, so
  // later changes still save to it.
  if (ResolveDataFileFromData(name.CStr(), resolved) == 0 || !file.OpenForReading(resolved.c_str())) return;

  IniSection gathered;
  char text[kTextLineBufferSize];
  // A line longer than the reader's limit arrives in pieces, and each piece is parsed as a line of
  // its own.
  while (!ReadTextLine(file.file, text).endOfFile) {
    const IniLine line = ParseIniLine(text);
    if (line.kind == IniLineKind::kSection) {
      AddGathered(sections, gathered);
      if (!line.name.empty()) gathered.name = line.name.c_str();
    } else if (line.kind == IniLineKind::kPair) {
      gathered.pairs.push_back({line.name.c_str(), line.value.c_str()});
    }
  }
  AddGathered(sections, gathered);
}

void IniStore::Save() {
  if (!dirty || fileName.Length() == 0) return;
  ReplaceFileContents(fileName.CStr(), [this](FILE* file) { return WriteStore(file, sections); });
}

void IniStore::Release() {
  Save();
  sections.clear();
  fileName = "";
  dirty = false;
}

const IniSection* IniStore::Section(const BasicString& name) const {
  for (const IniSection& section : sections) {
    if (SameName(section.name, name)) return &section;
  }
  return nullptr;
}

IniSection* IniStore::FindSection(const BasicString& name) { return const_cast<IniSection*>(Section(name)); }

const BasicString* IniStore::Find(const BasicString& section, const BasicString& key) const {
  // A later section of the same name is not searched.
  const IniSection* found = Section(section);
  if (found == nullptr) return nullptr;
  for (const IniPair& pair : found->pairs) {
    if (SameName(pair.key, key)) return &pair.value;
  }
  return nullptr;
}

void IniStore::StoreValue(const BasicString& section, const BasicString& key, const BasicString& value) {
  IniSection* found = FindSection(section);
  // Only the first section of that name is removed; a later section with the same name then
  // becomes the one that lookups find.
  if (key.Length() == 0) {
    if (found == nullptr) return;
    // The last section takes the removed one's place.
    if (found != &sections.back()) *found = std::move(sections.back());
    sections.pop_back();
    dirty = true;
    return;
  }
  if (found == nullptr) {
    sections.push_back({section, {}});
    found = &sections.back();
  }
  // Set even when the value does not change, so the next Save rewrites the file.
  dirty = true;
  std::vector<IniPair>& pairs = found->pairs;
  for (IniPair& pair : pairs) {
    if (!SameName(pair.key, key)) continue;
    if (value.Length() != 0) {
      pair.value = value;
    } else {
      // The last pair takes the removed one's place.
      if (&pair != &pairs.back()) pair = std::move(pairs.back());
      pairs.pop_back();
    }
    return;
  }
  // An empty value for a missing key still adds a pair; it is written as "key=" and dropped again
  // by the next Load.
  pairs.push_back({key, value});
}
