// Byte-wise operations on text: finding bytes of a set, and UPPERTEXT$.
// There is no character set or locale: bytes 0x80-0xFF are never letters.
#pragma once

#include "runtime/basic_string.h"

// The first byte of text that occurs in set; null when there is none.
const char* FindFirstOf(const char* text, const char* set);
// The first byte of text that does not occur in set; null when every byte
// does.
const char* FindFirstNotOf(const char* text, const char* set);

// The dialect's UPPERTEXT$: a..z become A..Z, every other byte unchanged.
BasicString UPPERTEXT_S(const BasicString& source);
