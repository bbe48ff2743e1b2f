#pragma once

#include <windows.h>

#include <cstddef>
#include <limits>

// The value grammars of the skin tables and layouts.

constexpr size_t kNoDigitLimit = std::numeric_limits<size_t>::max();

// Hexadecimal digits only, built up in 32 bits; at most 'maxDigits' characters
// are read, and reading stops at the end of the text. A single character that
// is not a hexadecimal digit makes the value 0; the empty text is 0.
DWORD ParseHex(const char* text, size_t maxDigits = kNoDigitLimit);

// "RRGGBB" as a COLORREF (red in the low byte). Each two-character pair is read
// on its own: a bad pair counts 0, a pair cut short by the end counts the digit
// it has, a pair at or past the end counts 0. Never yields CLR_INVALID.
COLORREF ParseColor(const char* text);

// Optional sign, then decimal digits as far as they go; no digits give 0.
// The text must not be null: Windows' StrToIntA reads it unchecked.
int ParseDecimal(const char* text);
