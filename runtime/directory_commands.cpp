/*
 * Wraps the working directory, file deletion and directory listing for the dialect. LISTDIRECTORY
 * scans "." once, sorts each entry into directories or matching files, and then fills the array.
 */
#include "runtime/directory_commands.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/own_path.h"
#include "runtime/wildcard.h"

double SETWORKDIR(const BasicString& path) { return ChangeDirectoryReported(path.CStr()) ? 1.0 : 0.0; }

BasicString WORKDIR_S() {
  BasicString directory;
  if (char* current = getcwd(nullptr, 0)) {
    directory = current;
    std::free(current);
  }
  // Backslashes are turned into slashes before the trailing-slash test, so a path that ends in a
  // backslash gains no second separator.
  directory.BackslashesToSlashes();
  const uint32_t length = directory.Length();
  // When getcwd fails, the text stays empty and this line turns it into "/".
  if (length == 0 || directory.CStr()[length - 1] != '/') directory.AppendCStr("/");
  return directory;
}

void REMOVEFILE(const BasicString& name) { std::remove(name.CStr()); }

double LISTDIRECTORY(const BasicString& pattern, StringArray& names) {
  std::vector<std::string> directories;
  std::vector<std::string> files;
  if (DIR* listing = opendir(".")) {
    while (const dirent* entry = readdir(listing)) {
      // IsDirectory stats the name relative to the working directory, which is the same directory
      // that opendir(".") lists.
      if (IsDirectory(entry->d_name) != 0) {
        directories.push_back(entry->d_name);
      } else if (WildcardMatch(pattern.CStr(), entry->d_name) != 0) {
        files.push_back(entry->d_name);
      }
    }
    closedir(listing);
  }
  names.Dim(static_cast<double>(directories.size() + files.size()));
  int32_t index = 0;
  for (const std::vector<std::string>* list : {&directories, &files}) {
    for (const std::string& name : *list) *names.ElementAt(index++) = name.c_str();
  }
  // For example, 2 directories and 3 matching files give 3 + 65536 x 2 = 131075.
  return static_cast<double>(files.size()) + 65536.0 * static_cast<double>(directories.size());
}

int IsDirectory(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode) ? 1 : 0;
}
