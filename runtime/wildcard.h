// Wildcard patterns of file names: '*' stands for any run of characters
// (none included), '?' for any one character but '.', every other character
// for itself, letters without regard to case.
#pragma once

// 1 when text matches pattern, else 0.
int WildcardMatch(const char* pattern, const char* text);
