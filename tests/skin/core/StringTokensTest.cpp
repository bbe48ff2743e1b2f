#include "skin/core/VxStringTokens.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

const std::map<int, std::wstring> kStrings = {{3, L"three"}, {4, L"four"}, {7, L"%str3%"},
                                              {8, L""},      {9, L"%str"}, {12, L"twelve"}};

std::wstring Substitute(const std::wstring& text)
{
    return VxSubstituteStringTokens(text, [](int number) -> const wchar_t* {
        const auto found = kStrings.find(number);
        return found != kStrings.end() ? found->second.c_str() : nullptr;
    });
}

struct TokenCase
{
    const wchar_t* text;
    const wchar_t* expected;
};

class StringTokens : public testing::TestWithParam<TokenCase>
{};

TEST_P(StringTokens, ReplacesTokensFromTheTable)
{
    EXPECT_EQ(Substitute(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StringTokens,
    testing::Values(TokenCase{L"", L""}, TokenCase{L"plain text", L"plain text"},
                    TokenCase{L"%str12%", L"twelve"}, TokenCase{L"a%str3%b%str4%", L"athreebfour"},
                    // A missing string counts as empty.
                    TokenCase{L"%str5%", L""}, TokenCase{L"x%str5%y", L"xy"},
                    // Without a closing '%' or a number above 0 the text stays.
                    TokenCase{L"%str5", L"%str5"}, TokenCase{L"%str0%", L"%str0%"},
                    TokenCase{L"%str-3%", L"%str-3%"}, TokenCase{L"%strx%", L"%strx%"},
                    // The first of those stops the substitution for the rest.
                    TokenCase{L"%str3%%str0%%str4%", L"three%str0%%str4%"},
                    // The token runs up to the next '%', whatever lies between.
                    TokenCase{L"%str3 and more% end", L"three end"},
                    // Inserted text is not searched again...
                    TokenCase{L"%str7%", L"%str3%"}, TokenCase{L"%str9%4%", L"%str4%"},
                    // ...and text right after a shorter replacement is not skipped.
                    TokenCase{L"%str8%%str3%", L"three"},
                    TokenCase{L"%str12%%str4%", L"twelvefour"},
                    // Huge numbers saturate and find nothing.
                    TokenCase{L"[%str99999999999999%]", L"[]"}));

TEST(StringTokens, EnormousTextsWithManyTokens)
{
    std::wstring text;
    std::wstring expected;
    for (int i = 0; i < 100000; ++i) {
        text += L"%str3%.";
        expected += L"three.";
    }
    EXPECT_EQ(Substitute(text), expected);
}

} // namespace
