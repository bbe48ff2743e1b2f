#pragma once

#include "skin/core/GdiHandles.h"
#include "skin/core/VxFontCode.h"
#include "skin/core/VxScale.h"

#include <windows.h>

#include <unordered_map>

// The process-wide cache of fonts, one per 16-bit font code and display scale,
// made from the base font (Tahoma, 11 logical pixels, antialiased). Styles and
// elements hold the fonts made at 100 % and draw with their twins at their
// view's scale. Fonts live as long as the pool; styles and elements hold them
// without owning them.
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
    HFONT GetFont(DWORD code) { return GetFont(code, VxScale()); }
    // The same font made for a display scale: its height is the code's
    // height in logical pixels times the scale.
    HFONT GetFont(DWORD code, const VxScale& scale);
    // The twin at 'scale' of a font this pool made at 100 %; any other font
    // (or none) comes back as it is.
    HFONT ForScale(HFONT font, const VxScale& scale);

    const LOGFONTW& BaseLogFont() const { return m_baseLogFont; }

private:
    LOGFONTW LogFontFor(WORD code, const VxScale& scale) const;

    LOGFONTW m_baseLogFont;
    // Keyed by the DPI in the high word and the code in the low one.
    std::unordered_map<DWORD, GdiObject<HFONT>> m_fonts;
    // The code of each font made at 100 %.
    std::unordered_map<HFONT, WORD> m_codes;
};
