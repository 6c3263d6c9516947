// SYSTEMINFO$: what the program can ask about the handheld.
#pragma once

#include <ctime>

#include "runtime/basic_string.h"

// Turns key into upper case (the caller's string keeps the change) and
// answers it: "" gives "GP2X", "GLEXT:..." gives "0", and "ID", "DEVICE",
// "TIME" and "BATTERY" give the identifier, "F200" or "F100", the local
// time and the battery percent; any other key gives "NO_DATA".
BasicString SYSTEMINFO_S(BasicString& key);
// The time as SYSTEMINFO$ writes it: year-month-day without leading zeros,
// then hour, minute and second right-aligned in two characters.
BasicString SystemTimeText(const std::tm& time);
