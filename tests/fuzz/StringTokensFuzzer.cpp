// "%str<n>%" substitution over any text, with replacements that hold tokens
// of their own: inserted text is never searched again, so the result is never
// longer than the text with every token replaced once.
#include "skin/core/VxStringTokens.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each byte one character, so that the token's characters are easy to reach.
    const std::wstring text(data, data + size);
    static const wchar_t kReplacement[] = L"<%str1%>";
    size_t lookups = 0;
    const std::wstring result = VxSubstituteStringTokens(text, [&](int number) -> const wchar_t* {
        FUZZ_CHECK(number > 0);
        ++lookups;
        return number % 3 == 0 ? nullptr : kReplacement;
    });
    FUZZ_CHECK(result.size() <= text.size() + lookups * (std::size(kReplacement) - 1));
    if (text.find(L"%str") == std::wstring::npos)
        FUZZ_CHECK(result == text && lookups == 0);
    return 0;
}
