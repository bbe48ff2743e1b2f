#pragma once

#include "skin/core/VxSkinBase.h"

// The kind name of button skins, which is also the layout tag of the push
// button element whose face such a skin normally draws.
constexpr char kVxButtonKind[] = "button";

// "button": a button face drawn from colours: the background, a vertical
// gradient inside a 2-pixel inset that follows the hover and pressed states
// (none when disabled), and a one-pixel outline.
class CVxSkinButton : public CVxSkinBase
{
public:
    const char* GetObjectClass() const override;
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    using CVxSkinBase::Draw;
    void Draw(HDC dc, const RECT& rect, int state, const VxScale& scale) override;

private:
    COLORREF m_bg = 0x00EEEEEE;
    COLORREF m_border = 0x00707070;
    COLORREF m_bgup = 0x00EEEEEE;
    COLORREF m_bguphover = 0x00EEEEEE;
    COLORREF m_bguppush = 0x00CECECE;
    COLORREF m_bgdown = 0x00D6D6D6;
    COLORREF m_bgdownhover = 0x00E0E0E0;
    COLORREF m_bgdownpush = 0x00C0C0C0;
};
