// Rewrites a whole file so that a failed or interrupted write never loses
// the old one: the new contents go to a fresh file beside the target, which
// then takes the target's place in one rename.
#pragma once

#include <cstdio>
#include <functional>

// The target is the file that the name finds without regard to the case of
// its last component, else the name as given. writeContents writes the
// whole file and returns false when a write failed. True when the target
// holds the new contents; on failure it is as it was and the message
// "can't write to file: <name>" is printed.
bool ReplaceFileContents(const char* name, const std::function<bool(FILE*)>& writeContents);
