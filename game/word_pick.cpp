/*
 * Picks the hidden word for a round, then turns it into lower case and into letter numbers.
 */
#include "game/word_pick.h"

#include "game/game_globals.h"
#include "platform/number_convert.h"
#include "runtime/concat.h"
#include "runtime/math_commands.h"
#include "runtime/string_commands.h"

namespace {

constexpr double kLowerCaseA = 97.0;
constexpr double kCaseDistance = 32.0;

}  // namespace

double PickWordPosition() {
  double x = RANDOMINT(wordCount);
  for (int draw = 0; draw < 11; ++draw) {
    x = x + RANDOMINT(wordCount);
    if (x > wordCount - 1.0) x = x - wordCount;
  }
  if (x < 0.0) x = 0.0;
  if (x > wordCount - 1.0) x = wordCount - 1.0;
  return x;
}

void TakeHiddenWord(double position) {
  const double line = static_cast<double>(ToInt64(position / kWordsPerLine));
  const double place = position - kWordsPerLine * line;
  hiddenWord = SUBTEXT_S(*wordLines.ElementAt(ToInt32(line)), 5.0 * place, kWordLength);
  BasicString lowered;
  for (int i = 0; i < kWordLength; ++i) {
    double code = CHARCODE(SUBTEXT_S(hiddenWord, i, 1.0));
    // Codes below 'a' are moved up by 32, which takes capitals to lower case.
    if (code < kLowerCaseA) code = code + kCaseDistance;
    lowered = lowered + CHARSTR_S(code);
  }
  hiddenWord = lowered;
  for (int i = 0; i < kWordLength; ++i) {
    *wordLetters.ElementAt(i) = CHARCODE(SUBTEXT_S(hiddenWord, i, 1.0)) - (kLowerCaseA - 1.0);
  }
}
