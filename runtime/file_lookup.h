// Opening files by name on a case-sensitive file system for programs written
// for one that is not: the last component of a name may differ from the
// file on disk in the case of its letters.
#pragma once

#include <cstdio>
#include <string>

// 1 when name opens for reading as given, or when its directory holds an
// entry that equals its last component without regard to case; resultPath
// then holds the path to open. 0 otherwise, resultPath unchanged. Only the
// last component is matched without case.
int GetNoCaseName4Input(const char* name, std::string& resultPath);

// The lookup, with its messages, of a name whose file has just been
// deleted: as GetNoCaseName4Input once the name does not open, where an
// entry spelled exactly as the name's last component does not count. 1
// with resultPath set when another spelling of it is there, else 0.
int LookUpOtherSpelling(const char* name, std::string& resultPath);

// The message of a write-open that falls back on the name as given.
void ReportPlainWriteOpen(bool opened);

// Both open their files close-on-exec, as the engine opens every file: a
// program that the hand-over to the menu or LAUNCHPROGRAM starts inherits
// none of them, also when a command left one open on its way to the exit
// path.
//
// Opens a file for binary reading: the path GetNoCaseName4Input finds for
// name. Null when it finds none or the found path does not open.
FILE* OpenLookedUp(const char* name);

// Opens a file for binary writing: the looked-up name first, else the name
// as given. Callers that replace a file delete it first. Null when the file
// cannot be written.
FILE* OpenForWriting(const char* name);
