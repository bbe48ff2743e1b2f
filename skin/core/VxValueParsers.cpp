/*
 * Parses the skin value grammars: hexadecimal numbers, "RRGGBB" colours and signed decimals. Each
 * parser turns bad input into a fixed result rather than an error.
 */
#include "skin/core/VxValueParsers.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

DWORD ParseHex(const char* text, size_t maxDigits)
{
    DWORD value = 0;
    for (size_t i = 0; i < maxDigits && text[i] != '\0'; ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            return 0;
        // Each digit shifts the value by four bits in 32 bits, so with more than eight digits only
        // the last eight remain: "123456789" gives 0x23456789.
        value = (value << 4) + static_cast<DWORD>(digit);
    }
    return value;
}

COLORREF ParseColor(const char* text)
{
    const size_t length = std::strlen(text);
    const auto pair = [&](size_t offset) -> BYTE {
        // For "FF8000" the pairs are FF, 80 and 00, which gives RGB(255,128,0). For "F" the first
        // pair reads just "F" (15) and the other two are 0.
        return offset < length ? static_cast<BYTE>(ParseHex(text + offset, 2)) : 0;
    };
    return RGB(pair(0), pair(2), pair(4));
}

int ParseDecimal(const char* text)
{
    // A null text gives 0, and so does a sign with no digits.
    if (text == nullptr)
        return 0;
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min<long long>(value * 10 + (*text - '0'), 1LL + INT_MAX);
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
