// The dialect's comparison operators for every pair of operands of which at
// least one is text: a BasicString or raw text (const char*). Two texts
// compare byte by byte (unsigned, with case, no locale); a text and a
// number (int, float or double) compare as numbers, the text read with
// strtod (0 when it holds no number). Every comparison yields 1.0 or 0.0.
//
// Pairs with a BasicString are the operators; pairs of raw text with raw
// text or with a number are the functions CompareEqual ... CompareGreaterEqual.
// "=" on two BasicStrings is the string equality of runtime/string_commands.h.
#pragma once

#include <type_traits>

#include "runtime/basic_string.h"

namespace comparison {

enum class Relation { kEqual, kNotEqual, kLess, kGreater, kLessEqual, kGreaterEqual };

// The byte comparison: negative, zero or positive like strcmp over
// unsigned bytes.
int CompareBytes(const char* first, const char* second);
// The number at the start of a text; 0.0 when there is none.
double ReadNumber(const char* text);
double Holds(Relation relation, int order);
double Holds(Relation relation, double first, double second);

template <typename T>
using Plain = std::remove_cv_t<std::decay_t<T>>;
template <typename T>
constexpr bool kIsString = std::is_same_v<Plain<T>, BasicString>;
template <typename T>
constexpr bool kIsRawText = std::is_same_v<Plain<T>, const char*> || std::is_same_v<Plain<T>, char*>;
template <typename T>
constexpr bool kIsText = kIsString<T> || kIsRawText<T>;
template <typename T>
constexpr bool kIsNumber = std::is_same_v<Plain<T>, int> || std::is_same_v<Plain<T>, float> ||
                           std::is_same_v<Plain<T>, double>;

// Pairs that the operators serve: a BasicString with a text or a number.
template <typename A, typename B>
constexpr bool kOperatorPair = (kIsString<A> && (kIsText<B> || kIsNumber<B>)) || (kIsString<B> && (kIsText<A> || kIsNumber<A>));
// The operator "=" on two BasicStrings lives with the string commands.
template <typename A, typename B>
constexpr bool kEqualityOperatorPair = kOperatorPair<A, B> && !(kIsString<A> && kIsString<B>);
// Pairs that the Compare functions serve: raw text with raw text or a number.
template <typename A, typename B>
constexpr bool kComparePair = !kIsString<A> && !kIsString<B> && ((kIsRawText<A> && (kIsRawText<B> || kIsNumber<B>)) ||
                                                                 (kIsRawText<B> && kIsNumber<A>));

inline const char* TextOf(const BasicString& text) { return text.CStr(); }
inline const char* TextOf(const char* text) { return text; }

template <Relation R, typename A, typename B>
double Relate(const A& first, const B& second) {
  if constexpr (kIsText<A> && kIsText<B>) {
    return Holds(R, CompareBytes(TextOf(first), TextOf(second)));
  } else if constexpr (kIsText<A>) {
    return Holds(R, ReadNumber(TextOf(first)), static_cast<double>(second));
  } else {
    return Holds(R, static_cast<double>(first), ReadNumber(TextOf(second)));
  }
}

}  // namespace comparison

#define MORVANE_TEXT_COMPARISON(name, relation, pairTrait)                             \
  template <typename A, typename B, std::enable_if_t<comparison::pairTrait<A, B>, int> = 0> \
  double name(const A& first, const B& second) {                                    \
    return comparison::Relate<comparison::Relation::relation>(first, second);       \
  }

MORVANE_TEXT_COMPARISON(operator==, kEqual, kEqualityOperatorPair)
MORVANE_TEXT_COMPARISON(operator!=, kNotEqual, kOperatorPair)
MORVANE_TEXT_COMPARISON(operator<, kLess, kOperatorPair)
MORVANE_TEXT_COMPARISON(operator>, kGreater, kOperatorPair)
MORVANE_TEXT_COMPARISON(operator<=, kLessEqual, kOperatorPair)
MORVANE_TEXT_COMPARISON(operator>=, kGreaterEqual, kOperatorPair)
MORVANE_TEXT_COMPARISON(CompareEqual, kEqual, kComparePair)
MORVANE_TEXT_COMPARISON(CompareNotEqual, kNotEqual, kComparePair)
MORVANE_TEXT_COMPARISON(CompareLess, kLess, kComparePair)
MORVANE_TEXT_COMPARISON(CompareGreater, kGreater, kComparePair)
MORVANE_TEXT_COMPARISON(CompareLessEqual, kLessEqual, kComparePair)
MORVANE_TEXT_COMPARISON(CompareGreaterEqual, kGreaterEqual, kComparePair)

#undef MORVANE_TEXT_COMPARISON
