/*
 * Holds the shared parts of the text comparison templates: the unsigned byte order, reading a
 * text's leading number, and turning an order or a pair of numbers into 1.0 or 0.0.
 * BasicString::Compare offers the same two orders as member functions.
 */
#include "runtime/comparisons.h"

#include <cstdlib>

namespace comparison {

int CompareBytes(const char* first, const char* second) {
  const auto* a = reinterpret_cast<const unsigned char*>(first);
  const auto* b = reinterpret_cast<const unsigned char*>(second);
  for (;; ++a, ++b) {
    // At the end of the first text the result is minus the second text's byte. It is 0 when both
    // end together, and negative when the second is longer, as with "ab" against "abc".
    if (*a == 0) return -static_cast<int>(*b);
    if (*a != *b) return static_cast<int>(*a) - static_cast<int>(*b);
  }
}

// strtod skips leading white space and ignores any text after the number, so "12abc" reads as 12.
double ReadNumber(const char* text) { return std::strtod(text, nullptr); }

double Holds(Relation relation, int order) {
  switch (relation) {
    case Relation::kEqual: return order == 0 ? 1.0 : 0.0;
    case Relation::kNotEqual: return order != 0 ? 1.0 : 0.0;
    case Relation::kLess: return order < 0 ? 1.0 : 0.0;
    case Relation::kGreater: return order > 0 ? 1.0 : 0.0;
    case Relation::kLessEqual: return order <= 0 ? 1.0 : 0.0;
    case Relation::kGreaterEqual: return order >= 0 ? 1.0 : 0.0;
  }
  return 0.0;
}

// IEEE-754 rules: with a NaN on either side only "<>" holds.
double Holds(Relation relation, double first, double second) {
  switch (relation) {
    case Relation::kEqual: return first == second ? 1.0 : 0.0;
    case Relation::kNotEqual: return first != second ? 1.0 : 0.0;
    case Relation::kLess: return first < second ? 1.0 : 0.0;
    case Relation::kGreater: return first > second ? 1.0 : 0.0;
    case Relation::kLessEqual: return first <= second ? 1.0 : 0.0;
    case Relation::kGreaterEqual: return first >= second ? 1.0 : 0.0;
  }
  return 0.0;
}

}  // namespace comparison

int BasicString::Compare(const char* text) const { return comparison::CompareBytes(CStr(), text); }

int BasicString::Compare(const double& value) const {
  const double number = comparison::ReadNumber(CStr());
  // A NaN on either side makes both tests false, so the result is 0, which means equal.
  if (number < value) return -1;
  if (number > value) return 1;
  return 0;
}
