// Random access to the lines of one text file at a time: the file is held
// in memory as up to 256 lines of up to 1023 bytes; naming another file
// writes the held one back when it was changed ("\r\n" after every line,
// lines 0 to the highest one used) and loads the other. An index outside
// 0..255 records error 7, a file that cannot be loaded error 3; neither
// ends the program.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/basic_string.h"

class LineFile {
 public:
  static constexpr int kLineCount = 256;
  static constexpr int kSlotSize = 1024;  // 1023 bytes of text and a NUL

  // Makes name the held file; nullptr only writes the held one back.
  // 0.0 when the file is held, 3.0 when it had to be loaded and could not.
  double Switch(const char* name);
  // Writes a changed file back and forgets it; runs on the way out.
  void Flush() { Switch(nullptr); }

  // Stores text (cut to 1023 bytes) in line index of the file.
  void Put(const char* name, uint32_t index, const char* text);
  // Line index of the file without its trailing control bytes; "NO_DATA"
  // for an empty or invalid line, "NO_FILE" when the file cannot be loaded.
  BasicString Get(const char* name, uint32_t index);

 private:
  void WriteBack();
  void Load();

  std::string name_;  // exactly as the program named it; empty when none
  char lines_[kLineCount][kSlotSize] = {};
  int32_t highest_ = 0;
  bool dirty_ = false;
};

void LINEFILEPUT(const BasicString& name, int index, const BasicString& text);
void LINEFILEPUT(const BasicString& name, double index, const BasicString& text);
// Stores the number's text.
void LINEFILEPUT(const BasicString& name, double index, double value);
BasicString LINEFILEGET_S(const BasicString& name, int index);
BasicString LINEFILEGET_S(const BasicString& name, double index);
// The line's leading number; 0.0 when it holds none ("NO_DATA", "NO_FILE").
double LINEFILEGET(const BasicString& name, double index);
