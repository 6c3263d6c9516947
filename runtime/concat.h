// The dialect's "+" on text: joins of strings, raw texts and numbers, and
// the number texts they rest on.
#pragma once

#include "runtime/basic_string.h"

BasicString IntToString(int value);
BasicString FloatToString(float value);
BasicString NumberToString(double value);

BasicString operator+(const BasicString& first, const BasicString& second);
BasicString operator+(const BasicString& first, const char* second);
BasicString operator+(const char* first, const BasicString& second);
BasicString Concat(const char* first, const char* second);

BasicString operator+(int first, const BasicString& second);
BasicString operator+(float first, const BasicString& second);
BasicString operator+(double first, const BasicString& second);
BasicString Concat(int first, const char* second);
BasicString Concat(float first, const char* second);
BasicString Concat(double first, const char* second);

BasicString operator+(const BasicString& first, int second);
BasicString operator+(const BasicString& first, float second);
BasicString operator+(const BasicString& first, double second);
BasicString Concat(const char* first, int second);
BasicString Concat(const char* first, float second);
BasicString Concat(const char* first, double second);

// The number of bytes of a number's text.
double LENGTH(double value);
