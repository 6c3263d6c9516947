// The handheld's SD card, "/mnt/sd/", where entries of the archive appended
// to the executable are unpacked. On a PC the directory that GP2X_SD_DIR
// names stands in for it; unset, a private directory (mode 0700) is made
// for the run at first use and removed, with what it holds, at exit.
#pragma once

#include <string>

// The directory, ending in '/'; empty when no directory could be made.
std::string SdCardDirectory();
// Removes the private directory of the run, if one was made; the next
// SdCardDirectory makes a new one. The exit path calls it once the archive
// readers are gone, since replacing the process skips the exit handlers.
void ReleaseSdCardDirectory();
