#pragma once

#include "skin/core/GdiHandles.h"
#include "skin/core/VxFontCode.h"

#include <windows.h>

#include <unordered_map>

// The process-wide cache of fonts, one per 16-bit font code, made from the base
// font (Tahoma, 11 pixels, antialiased). Fonts live as long as the pool; styles
// and elements hold them without owning them.
class VxFontPool
{
public:
    // The process-wide pool, made with its base font (code 0) on first use.
    static VxFontPool& Instance();

    VxFontPool();
    VxFontPool(const VxFontPool&) = delete;
    VxFontPool& operator=(const VxFontPool&) = delete;

    // The font for the low 16 bits of 'code', made on first request; null (and
    // nothing cached) when the font cannot be made.
    HFONT GetFont(DWORD code);

    const LOGFONTW& BaseLogFont() const { return m_baseLogFont; }

private:
    LOGFONTW LogFontFor(WORD code) const;

    LOGFONTW m_baseLogFont;
    std::unordered_map<WORD, GdiObject<HFONT>> m_fonts;
};
