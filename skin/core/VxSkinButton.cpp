/*
 * Paints a button face from colours: the background fills the whole rectangle, a vertical gradient
 * chosen by the hover and pressed bits fills a scaled two-pixel inset (skipped when disabled), and
 * a border outline of one scaled pixel goes on top. SetAttribute fills the eight colours by
 * attribute name after the base class has declined the name.
 */
#include "skin/core/VxSkinButton.h"

#include "skin/core/GdiHandles.h"
#include "skin/core/VxBitmapDraw.h"
#include "skin/core/VxGradient.h"
#include "skin/core/VxValueParsers.h"

const char* CVxSkinButton::GetObjectClass() const
{
    return kVxButtonKind;
}

HRESULT CVxSkinButton::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    // A name the base class accepts never reaches the colour table; a failure from it means the
    // name is this skin's own or unknown.
    const HRESULT inherited = CVxSkinBase::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;

    // Each colour attribute maps to the member it overwrites; a name outside this list reports
    // E_FAIL and changes nothing.
    const struct
    {
        const char* name;
        COLORREF* field;
    } colors[] = {
        {"bg", &m_bg},
        {"border", &m_border},
        {"bgup", &m_bgup},
        {"bguphover", &m_bguphover},
        {"bguppush", &m_bguppush},
        {"bgdown", &m_bgdown},
        {"bgdownhover", &m_bgdownhover},
        {"bgdownpush", &m_bgdownpush},
    };
    for (const auto& color : colors) {
        if (name == color.name) {
            *color.field = ParseColor(value.c_str());
            return S_OK;
        }
    }
    return E_FAIL;
}

// The border is one logical pixel wide, the face gradient two inside it.
void CVxSkinButton::Draw(HDC dc, const RECT& rect, int state, const VxScale& scale)
{
    VxFillSolid(dc, rect, m_bg);

    if ((state & kVxStateDisabled) == 0) {
        const bool pressed = (state & kVxStatePressed) != 0;
        const bool hover = (state & kVxStateHover) != 0;
        // Pressed takes priority over hover, so a button that is both pressed and hovered shows
        // the push colours.
        const COLORREF top = pressed ? m_bguppush : hover ? m_bguphover : m_bgup;
        const COLORREF bottom = pressed ? m_bgdownpush : hover ? m_bgdownhover : m_bgdown;
        // The gradient is inset by the scaled two pixels on every side, so the background shows in
        // the gap between face and border.
        RECT face = rect;
        ::InflateRect(&face, -scale.Px(2), -scale.Px(2));
        VxGradientFill(dc, face, top, bottom, true);
    }

    // A one-pixel pen with the null brush draws only outlines; the loop draws Px(1) nested
    // rectangles, each one pixel further in, so the border is as thick as one scaled pixel.
    const GdiObject<HPEN> pen(::CreatePen(PS_SOLID, 1, m_border));
    const SelectedObject selectPen(dc, pen.get());
    const SelectedObject selectBrush(dc, ::GetStockObject(NULL_BRUSH));
    RECT border = rect;
    for (int line = 0; line < scale.Px(1); ++line) {
        ::Rectangle(dc, border.left, border.top, border.right, border.bottom);
        ::InflateRect(&border, -1, -1);
    }
}
