#include "skin/core/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// U+1F552 as wchar_t code units: a surrogate pair on Windows, one unit elsewhere.
const std::wstring kClockFace = sizeof(wchar_t) == 2
                                    ? std::wstring{wchar_t(0xD83D), wchar_t(0xDD52)}
                                    : std::wstring(1, wchar_t(0x1F552));

TEST(Utf8Text, DecodesEveryLengthOfSequence)
{
    EXPECT_EQ(WideFromUtf8(nullptr), L"");
    EXPECT_EQ(WideFromUtf8(""), L"");
    EXPECT_EQ(WideFromUtf8("plain"), L"plain");
    EXPECT_EQ(WideFromUtf8("\xC3\xA9t\xC3\xA9"), L"\x00E9t\x00E9");
    EXPECT_EQ(WideFromUtf8("\xE6\x97\xB6\xE9\x97\xB4"), L"\x65F6\x95F4");
    EXPECT_EQ(WideFromUtf8("\xF0\x9F\x95\x92"), kClockFace);
    EXPECT_EQ(WideFromUtf8("\xEF\xBF\xBF\xF4\x8F\xBF\xBF").size(), sizeof(wchar_t) == 2 ? 3u : 2u)
        << "U+FFFF and U+10FFFF are well-formed";
}

TEST(Utf8Text, EachMaximalIllFormedPartBecomesOneReplacement)
{
    const struct
    {
        const char* text;
        const wchar_t* wide;
    } cases[] = {
        // A hexadecimal escape takes every hexadecimal digit after it, so a
        // letter right after one starts a literal of its own.
        // clang-format off
        {"a\x80" "b", L"a\xFFFD" L"b"},                 // stray continuation byte
        {"\xC3", L"\xFFFD"},                            // cut short by the end
        {"\xE6\x97", L"\xFFFD"},                        // a longer one cut short
        {"\xE6\x97" "A", L"\xFFFD" L"A"},               // cut short by an ASCII byte
        {"\xC0\xAF", L"\xFFFD\xFFFD"},                  // overlong lead bytes never lead
        {"\xE0\x80\xAF", L"\xFFFD\xFFFD\xFFFD"},        // overlong three-byte form
        {"\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},        // a surrogate
        {"\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"}, // beyond U+10FFFF
        {"\xF5\xFE\xFF", L"\xFFFD\xFFFD\xFFFD"},        // bytes that never occur
        {"\xF0\x9F\x95" "x", L"\xFFFD" L"x"},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(WideFromUtf8(c.text), c.wide) << testing::PrintToString(std::string(c.text));
}

} // namespace
