#include "runtime/char_access.h"

#include <cstring>

namespace {

// Only called with bytes before a text's terminator, so the set's own
// terminator never counts as a member.
bool InSet(char byte, const char* set) { return std::strchr(set, byte) != nullptr; }

const char* FindFirst(const char* text, const char* set, bool wanted) {
  for (const char* p = text; *p != 0; ++p) {
    if (InSet(*p, set) == wanted) return p;
  }
  return nullptr;
}

}  // namespace

int BasicString::CharAt(int index) const {
  // At the length itself sits the terminating NUL.
  if (index < 0 || static_cast<uint32_t>(index) >= length_) return 0;
  return static_cast<unsigned char>(text_[index]);
}

void BasicString::SetCharAt(int index, int byte) {
  if (index < 0 || static_cast<uint32_t>(index) >= length_) return;
  text_[index] = static_cast<char>(byte & 0xFF);
}

const char* FindFirstOf(const char* text, const char* set) { return FindFirst(text, set, true); }

const char* FindFirstNotOf(const char* text, const char* set) { return FindFirst(text, set, false); }

BasicString UPPERTEXT_S(const BasicString& source) { return WithLetterCase(source, LetterCase::kUpper); }
