// One line of an INI file: ";" comments, "[section]" headers and
// "key=value" pairs, with tabs, spaces, CRs and LFs as blanks.
#pragma once

#include <string>

enum class IniLineKind { kIgnored, kSection, kPair };

struct IniLine {
  IniLineKind kind = IniLineKind::kIgnored;
  std::string name;   // the section name (empty: keep the current one) or the key
  std::string value;  // the value of a pair
};

IniLine ParseIniLine(const char* line);
