/*
 * Decides whether a link target is an http or https address with a host and no refused characters.
 */
#include "skin/core/VxWebAddress.h"

#include <cwctype>

namespace {

// Whether 'text' starts with the ASCII 'prefix', ignoring case.
bool StartsWithNoCase(const std::wstring& text, const char* prefix)
{
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= text.size())
            return false;
        const wchar_t c = text[i];
        // Only ASCII capitals are folded, so the prefix must be given in lower case.
        const wchar_t lower = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
        if (lower != static_cast<wchar_t>(prefix[i]))
            return false;
    }
    return true;
}

bool IsRefused(wchar_t c)
{
    // Refuses space and C0 controls, DEL, the double quote and C1 controls.
    return c <= 0x20 || c == 0x7F || c == L'"' || (c >= 0x80 && c <= 0x9F);
}

} // namespace

bool VxIsWebAddress(const std::wstring& href)
{
    size_t hostStart;
    if (StartsWithNoCase(href, "http://"))
        hostStart = 7;
    else if (StartsWithNoCase(href, "https://"))
        hostStart = 8;
    else
        return false;
    // "http:///C:/..." or "http://\\server" name no host.
    if (hostStart >= href.size() || href[hostStart] == L'/' || href[hostStart] == L'\\')
        return false;
    // The scan covers the whole text, scheme included.
    for (const wchar_t c : href)
        if (IsRefused(c))
            return false;
    return true;
}
