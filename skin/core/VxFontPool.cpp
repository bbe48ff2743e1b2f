/*
 * Builds and caches fonts from one base LOGFONT. The base starts from the stock GUI font and is
 * given Tahoma, height −11 and antialiasing. Each font is keyed by its code and DPI. Fonts made at
 * 100 % are remembered by handle, so ForScale can find their code and fetch the twin at another
 * scale.
 */
#include "skin/core/VxFontPool.h"

#include <cwchar>

namespace {

constexpr wchar_t kBaseFaceName[] = L"Tahoma";
// A negative LOGFONT height asks for that character height in logical units.
constexpr LONG kBaseHeight = -11;

} // namespace

VxFontPool& VxFontPool::Instance()
{
    static VxFontPool pool;
    return pool;
}

VxFontPool::VxFontPool() : m_baseLogFont{}
{
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(m_baseLogFont), &m_baseLogFont);
    m_baseLogFont.lfHeight = kBaseHeight;
    ::wcsncpy(m_baseLogFont.lfFaceName, kBaseFaceName, LF_FACESIZE - 1);
    // wcsncpy does not terminate a truncated copy, so the last character is set explicitly.
    m_baseLogFont.lfFaceName[LF_FACESIZE - 1] = L'\0';
    m_baseLogFont.lfQuality = ANTIALIASED_QUALITY;
    // Makes the base font at once, so it is in the cache before any other request.
    GetFont(0);
}

HFONT VxFontPool::GetFont(DWORD code, const VxScale& scale)
{
    const WORD key = LOWORD(code);
    // Code 0x10205 at 96 DPI is stored under 0x00600205: the bits above 16 are dropped and the DPI
    // goes into the high word.
    const DWORD scaledKey = MAKELONG(key, scale.Dpi());
    const auto cached = m_fonts.find(scaledKey);
    if (cached != m_fonts.end())
        return cached->second.get();

    const LOGFONTW logFont = LogFontFor(key, scale);
    GdiObject<HFONT> font(::CreateFontIndirectW(&logFont));
    if (!font)
        return nullptr;
    const HFONT made = m_fonts.emplace(scaledKey, std::move(font)).first->second.get();
    // Only fonts made at 100 % get a reverse entry, so ForScale starts from those alone.
    if (scale.IsIdentity())
        m_codes.emplace(made, key);
    return made;
}

HFONT VxFontPool::ForScale(HFONT font, const VxScale& scale)
{
    if (font == nullptr || scale.IsIdentity())
        return font;
    const auto code = m_codes.find(font);
    if (code == m_codes.end())
        return font;
    const HFONT scaled = GetFont(code->second, scale);
    // When the scaled twin cannot be made, the caller keeps the unscaled font rather than getting
    // null.
    return scaled != nullptr ? scaled : font;
}

// Code 0 is the base font itself, with the stock font's weight; every other
// code sets weight, underline and italic explicitly and grows the height.
LOGFONTW VxFontPool::LogFontFor(WORD code, const VxScale& scale) const
{
    LOGFONTW logFont = m_baseLogFont;
    if (code != 0) {
        const VxFontLook look = VxFontLookOf(code);
        logFont.lfWeight = look.bold ? FW_BOLD : FW_NORMAL;
        logFont.lfUnderline = look.underline;
        logFont.lfItalic = look.italic;
        // Growth 2 turns −11 into −13, which is two pixels taller; growth −2 gives −9.
        logFont.lfHeight = m_baseLogFont.lfHeight - look.growth;
    }
    // Scaled after the growth is applied, so the growth is in logical pixels too.
    logFont.lfHeight = scale.Px(logFont.lfHeight);
    return logFont;
}
