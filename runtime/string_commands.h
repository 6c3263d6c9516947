// The dialect's string commands: characters and codes, number formats,
// searching, substrings, splitting and replacing.
#pragma once

#include <cstdint>

#include "runtime/arrays.h"
#include "runtime/basic_string.h"

BasicString CHARSTR_S(double code);
double CHARCODE(const BasicString& text);
double LENGTH(const BasicString& text);
BasicString NUMFORMAT_S(double width, double decimals, double value);
BasicString BytesToHexString(const unsigned char* bytes, int32_t count);

// 1.0 when both strings hold the same bytes, else 0.0.
double operator==(const BasicString& first, const BasicString& second);

// Offset of the first occurrence of pattern in text; -1 when there is none,
// 0 for an empty pattern.
double FINDSTR(const char* text, const char* pattern);
double FINDSTR(const char* text, const BasicString& pattern);
double FINDSTR(const BasicString& text, const char* pattern);
double FINDSTR(const BasicString& text, const BasicString& pattern);

BasicString SUBTEXT_S(const BasicString& text, double start, double count);
// Fills target with the non-empty parts of text between delimiter bytes and
// returns their number.
double SPLITTEXT(const BasicString& text, StringArray& target, const BasicString& delimiters);
// Replaces every occurrence of search in text (in place) and returns a copy.
// Each occurrence is searched for in the text after the one before it. The
// text is read up to its first 0 byte (once something is replaced, what
// lay after that byte is gone), so a search that holds a 0 byte occurs
// nowhere.
BasicString SUBSTITUTE_S(BasicString& text, const BasicString& search, const BasicString& replacement);
