// Finding the program's own path and directory, with the messages that say
// which way was taken.
#pragma once

#include <string>

// "/proc/<pid>/exe", else the "_" variable resolved to an absolute path,
// else "./".
std::string FindOwnPath();
// The path cut at its last separator ("/" or "\"), which is looked for from
// the end down to position 1.
std::string DirectoryOf(const std::string& path);
// chdir with the "chdir(...) = 1|0" report.
bool ChangeDirectoryReported(const std::string& directory);
