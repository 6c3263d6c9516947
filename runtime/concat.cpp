/*
 * Builds the dialect's joins. Each overload first turns a number operand into its text: ints and
 * doubles go through BasicString's assignment from a number, and floats are widened to double. It
 * then hands both texts to Joined, which takes the first by value and appends the second in place.
 * LENGTH reuses the same number text.
 */
#include "runtime/concat.h"

#include <cstdio>

namespace {

// The result of a join grows once, to its final length, before the second
// text is copied behind it.
BasicString Joined(BasicString result, const BasicString& second) {
  result.Append(second);
  return result;
}

// Raw text goes straight to AppendCStr, so no temporary BasicString is built for it.
BasicString Joined(BasicString result, const char* second) {
  result.AppendCStr(second);
  return result;
}

}  // namespace

BasicString IntToString(int value) {
  BasicString text;
  text = value;
  return text;
}

// The float is widened to double first, so floats and doubles share one text form.
BasicString FloatToString(float value) { return NumberToString(static_cast<double>(value)); }

BasicString NumberToString(double value) {
  BasicString text;
  text = value;
  return text;
}

// Passing first by value into Joined copies it once, and that copy becomes the result, leaving the
// caller's string unchanged.
BasicString operator+(const BasicString& first, const BasicString& second) { return Joined(first, second); }
BasicString operator+(const BasicString& first, const char* second) { return Joined(first, second); }
// Raw text on the left is made into a BasicString first, because Joined grows the string it is
// given.
BasicString operator+(const char* first, const BasicString& second) { return Joined(BasicString(first), second); }
BasicString Concat(const char* first, const char* second) { return Joined(BasicString(first), second); }

BasicString operator+(int first, const BasicString& second) { return Joined(IntToString(first), second); }
BasicString operator+(float first, const BasicString& second) { return Joined(FloatToString(first), second); }
BasicString operator+(double first, const BasicString& second) { return Joined(NumberToString(first), second); }
BasicString Concat(int first, const char* second) { return Joined(IntToString(first), second); }
BasicString Concat(float first, const char* second) { return Joined(FloatToString(first), second); }
BasicString Concat(double first, const char* second) { return Joined(NumberToString(first), second); }

BasicString operator+(const BasicString& first, int second) { return Joined(first, IntToString(second)); }
BasicString operator+(const BasicString& first, float second) { return Joined(first, FloatToString(second)); }
BasicString operator+(const BasicString& first, double second) { return Joined(first, NumberToString(second)); }
BasicString Concat(const char* first, int second) { return Joined(BasicString(first), IntToString(second)); }
BasicString Concat(const char* first, float second) { return Joined(BasicString(first), FloatToString(second)); }
BasicString Concat(const char* first, double second) { return Joined(BasicString(first), NumberToString(second)); }

// The text is the same one the joins produce, so LENGTH(x) equals the length of Concat("", x).
double LENGTH(double value) { return static_cast<double>(NumberToString(value).Length()); }
