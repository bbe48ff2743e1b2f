#include "skin/core/VxValueParsers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ValueGrammar, ColoursReadThreeSeparatePairs)
{
    const struct
    {
        const char* text;
        COLORREF color;
    } cases[] = {
        {"3064A5", 0x00A56430},
        {"FFFFFF", 0x00FFFFFF},
        {"ff8000", RGB(0xFF, 0x80, 0x00)},
        {"FFFFF", RGB(0xFF, 0xFF, 0x0F)}, // the last pair is cut short
        {"FFFF", RGB(0xFF, 0xFF, 0x00)},  // the last pair begins at the end
        {"F", RGB(0x0F, 0x00, 0x00)},     // short texts: later pairs count 0
        {"", RGB(0x00, 0x00, 0x00)},
        {"GG0000", RGB(0x00, 0x00, 0x00)},
        {"FFG0FF", RGB(0xFF, 0x00, 0xFF)}, // only the bad pair counts 0
        {"FF-1FF", RGB(0xFF, 0x00, 0xFF)},
        {"00FF00FF", RGB(0x00, 0xFF, 0x00)}, // characters after the sixth are ignored
        {" 3064A5", RGB(0x00, 0x06, 0x4A)},  // " 3" is a bad pair
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseColor(c.text), c.color) << '"' << c.text << '"';
        EXPECT_NE(ParseColor(c.text), CLR_INVALID);
    }
}

TEST(ValueGrammar, HexadecimalNumbersAreAllOrNothing)
{
    const struct
    {
        const char* text;
        size_t limit;
        DWORD value;
    } cases[] = {
        {"25", kNoDigitLimit, 0x25},     // a text mode, not twenty-five
        {"4020", kNoDigitLimit, 0x4020}, // DT_PATH_ELLIPSIS | DT_SINGLELINE
        {"0204", kNoDigitLimit, 0x0204},
        {"aBcD", kNoDigitLimit, 0xABCD},
        {"FFFFFFFF", kNoDigitLimit, 0xFFFFFFFF},
        {"123456789", kNoDigitLimit, 0x23456789}, // built in 32 bits
        {"2x", kNoDigitLimit, 0},
        {"x2", kNoDigitLimit, 0},
        {"0x25", kNoDigitLimit, 0},
        {" 25", kNoDigitLimit, 0},
        {"12pt", kNoDigitLimit, 0},
        {"", kNoDigitLimit, 0},
        {"ABC", 2, 0xAB},
        {"ABG", 2, 0xAB}, // the limit stops before the bad character
        {"AG", 2, 0},
        {"A", 2, 0xA},
        {"", 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHex(c.text, c.limit), c.value) << '"' << c.text << "\" limit " << c.limit;
}

TEST(ValueGrammar, DecimalNumbersReadDigitsAsFarAsTheyGo)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"20", 20},
        {"-5", -5},
        {"+5", 5},
        {"12pt", 12},
        {"x", 0},
        {"", 0},
        {"007", 7},
        {"3 4", 3},
        {" 3", 0},
        {"--5", 0},
        {"-", 0},
        // Beyond the int range the value saturates instead of wrapping.
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"4294967301", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ParseDecimal(nullptr), 0) << "an absent attribute";
}

TEST(ValueGrammar, TextsOfAnyLengthAreReadSafely)
{
    const std::string longHex(100000, 'F');
    EXPECT_EQ(ParseHex(longHex.c_str()), 0xFFFFFFFFu);
    EXPECT_EQ(ParseColor(longHex.c_str()), 0x00FFFFFFu);
    const std::string longDigits(100000, '9');
    EXPECT_EQ(ParseDecimal(longDigits.c_str()), 2147483647);
}

} // namespace
