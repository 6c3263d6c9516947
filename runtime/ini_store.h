// An INI file in memory: an ordered list of sections, each an ordered list
// of key/value pairs, names compared without regard to case; lookups and
// changes act on the first match. The file is written back whole with
// "\r\n" line ends.
#pragma once

#include <vector>

#include "runtime/basic_string.h"

struct IniPair {
  BasicString key;
  BasicString value;
};

struct IniSection {
  BasicString name;
  std::vector<IniPair> pairs;
};

class IniStore {
 public:
  // Replaces the content with the file's (from disk or the appended
  // archive); a file that cannot be read gives an empty store that saves to
  // the name all the same.
  void Load(const BasicString& name);
  // Writes the store to its file when it was changed; the store stays
  // marked changed.
  void Save();
  // Save, then forget everything.
  void Release();

  // The first section of that name, the one lookups search; null when
  // there is none.
  const IniSection* Section(const BasicString& name) const;
  // The value of key in section; null when there is none.
  const BasicString* Find(const BasicString& section, const BasicString& key) const;
  // Sets, adds or (with an empty value) removes a pair; an empty key
  // removes the section.
  void StoreValue(const BasicString& section, const BasicString& key, const BasicString& value);

  std::vector<IniSection> sections;
  BasicString fileName;  // where Save writes; the name the program gave
  bool dirty = false;

 private:
  IniSection* FindSection(const BasicString& name);
};
