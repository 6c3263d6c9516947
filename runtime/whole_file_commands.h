// Commands on whole files, each name's last component looked up without
// case.
#pragma once

#include "runtime/basic_string.h"

// 1.0 when the file opens for reading.
double FILEPRESENT(const BasicString& name);
// The file's size in bytes; 0.0 when it does not open.
double FILELENGTH(const BasicString& name);
// Copies source to destination, replacing it. A missing source does
// nothing; a copy that fails part-way leaves no destination; a destination
// that is the source itself (under any spelling) is left as it is.
void DUPLICATEFILE(const BasicString& source, const BasicString& destination);
