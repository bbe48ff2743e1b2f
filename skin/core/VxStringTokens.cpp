/*
 * Replaces "%str<number>%" tokens in a text with texts from a lookup callback, copying the text
 * between tokens unchanged; ReadNumber reads the number after each "%str".
 */
#include "skin/core/VxStringTokens.h"

#include <algorithm>
#include <climits>

namespace {

const wchar_t kToken[] = L"%str";
constexpr size_t kTokenLength = 4;

// The decimal number at the start of text, as the platform's StrToIntW reads
// it (optional sign, digits as far as they go), saturating at the int range.
int ReadNumber(const std::wstring& text, size_t at)
{
    bool negative = false;
    if (at < text.size() && (text[at] == L'-' || text[at] == L'+'))
        negative = text[at++] == L'-';
    long long value = 0;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at)
        value = std::min<long long>(value * 10 + (text[at] - L'0'), 1LL + INT_MAX);
    return static_cast<int>(std::clamp<long long>(negative ? -value : value, INT_MIN, INT_MAX));
}

} // namespace

std::wstring VxSubstituteStringTokens(const std::wstring& text,
                                      const std::function<const wchar_t*(int number)>& lookup)
{
    std::wstring result;
    size_t copied = 0;
    for (;;) {
        const size_t token = text.find(kToken, copied);
        if (token == std::wstring::npos)
            break;
        // A sign is accepted, so "%str+3%" reads as 3, while "%str0%" or "%str-1%" stops the
        // substitution.
        const int number = ReadNumber(text, token + kTokenLength);
        if (number <= 0)
            break;
        // The closing '%' is the first one after "%str", even past other characters: "%str5abc%"
        // is replaced as a whole.
        const size_t closing = text.find(L'%', token + kTokenLength);
        if (closing == std::wstring::npos)
            break;
        result.append(text, copied, token - copied);
        // A null lookup result removes the token without inserting anything.
        if (const wchar_t* replacement = lookup(number))
            result.append(replacement);
        copied = closing + 1;
    }
    result.append(text, copied, std::wstring::npos);
    return result;
}
