#include "skin/core/Utf8Text.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The range the second byte of a sequence must lie in, which rules out
// overlong forms, surrogates and code points beyond U+10FFFF; the bytes after
// it are ordinary continuation bytes 0x80-0xBF.
struct LeadByte
{
    int length; // bytes in the sequence; 0 for a byte that cannot lead one
    unsigned char secondLow;
    unsigned char secondHigh;
};

LeadByte Classify(unsigned char lead)
{
    if (lead < 0x80)
        return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Decodes the sequence at 'p' and moves past it; an ill-formed one gives the
// replacement character and moves past its maximal valid prefix (at least one
// byte), so that the next sequence starts at the first offending byte.
char32_t DecodeOne(const unsigned char*& p)
{
    const LeadByte lead = Classify(*p);
    if (lead.length == 0) {
        ++p;
        return kReplacement;
    }
    if (lead.length == 1)
        return *p++;

    char32_t code = *p++ & (0xFF >> (lead.length + 1));
    for (int i = 1; i < lead.length; ++i, ++p) {
        const unsigned char low = i == 1 ? lead.secondLow : 0x80;
        const unsigned char high = i == 1 ? lead.secondHigh : 0xBF;
        if (*p < low || *p > high) // also stops at the terminating zero
            return kReplacement;
        code = (code << 6) | (*p & 0x3F);
    }
    return code;
}

void AppendCodePoint(std::wstring& wide, char32_t code)
{
    if constexpr (sizeof(wchar_t) == 2) {
        if (code >= 0x10000) {
            code -= 0x10000;
            wide.push_back(static_cast<wchar_t>(0xD800 + (code >> 10)));
            wide.push_back(static_cast<wchar_t>(0xDC00 + (code & 0x3FF)));
            return;
        }
    }
    wide.push_back(static_cast<wchar_t>(code));
}

} // namespace

std::wstring WideFromUtf8(const char* text)
{
    std::wstring wide;
    if (text == nullptr)
        return wide;
    for (auto p = reinterpret_cast<const unsigned char*>(text); *p != 0;)
        AppendCodePoint(wide, DecodeOne(p));
    return wide;
}
