// The handheld's own files (device nodes, system settings, the menu
// program) live at fixed absolute paths. On a PC they are looked up under
// the directory that GP2X_ROOT names, when it is set, so tests can place
// stand-in files there.
#pragma once

#include <string>

std::string HandheldPath(const char* absolutePath);
// A file that only the stand-in reads, for hardware that the handheld
// reaches without any file (the I2C EEPROM): it lives under GP2X_ROOT
// alone, so the result is empty when GP2X_ROOT is not set.
std::string StandInFilePath(const char* relativePath);
