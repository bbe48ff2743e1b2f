/*
 * Draws the check box or radio mark of a button element. With visual styles it uses the theme
 * table's "BUTTON" theme, opened on the first draw and closed by the destructor; otherwise it uses
 * DrawFrameControl. Each path maps the element's state bits to its own values.
 * VxDrawTextBesideMark paints the element's text moved right past the mark, between BeforePaint
 * and AfterPaint.
 */
#include "skin/controls/VxButtonMark.h"

#include "skin/core/VxThemeTable.h"
#include "skin/core/VxWindow.h"

namespace {

// The visual-styles class of the marks.
constexpr wchar_t kThemeClassList[] = L"BUTTON";

// Theme parts of the "BUTTON" class.
constexpr int kThemePartRadioButton = 2;
constexpr int kThemePartCheckBox = 3;

// Theme states: normal, hot, pressed, disabled; the checked ones follow.
constexpr int kThemeStateNormal = 1;
constexpr int kThemeStateHot = 2;
constexpr int kThemeStatePressed = 3;
constexpr int kThemeStateDisabled = 4;
// Checked states sit four after the unchecked ones: checked and hot gives 2 + 4 = 6.
constexpr int kThemeStateCheckedOffset = 4;

} // namespace

CVxButtonMark::CVxButtonMark(Kind kind) : CVxButtonMark(kind, VxThemeTable::Instance()) {}

CVxButtonMark::~CVxButtonMark()
{
    if (m_theme != nullptr)
        m_themes.CloseThemeData(m_theme);
}

void CVxButtonMark::Draw(HDC dc, const RECT& rect, DWORD state)
{
    // Opened without a window; while it fails to open, each draw tries again and falls back to the
    // frame control.
    if (m_theme == nullptr)
        m_theme = m_themes.OpenThemeData(nullptr, kThemeClassList);
    if (m_theme != nullptr) {
        m_themes.DrawThemeBackground(m_theme, dc, ThemePart(), ThemeState(state), &rect, nullptr);
        return;
    }
    // A copy, because DrawFrameControl takes a non-const rectangle.
    RECT mark = rect;
    ::DrawFrameControl(dc, &mark, DFC_BUTTON, FrameControlFlags(state));
}

int CVxButtonMark::ThemePart() const
{
    return m_kind == kCheckBox ? kThemePartCheckBox : kThemePartRadioButton;
}

int CVxButtonMark::ThemeState(DWORD state)
{
    int themeState = kThemeStateNormal;
    // Only one state is chosen: disabled outranks pressed, and pressed outranks hover. For
    // example, pressed and hover while checked gives 3 + 4 = 7.
    if (state & kVxStateDisabled)
        themeState = kThemeStateDisabled;
    else if (state & kVxStatePressed)
        themeState = kThemeStatePressed;
    else if (state & kVxStateHover)
        themeState = kThemeStateHot;
    return state & kVxStateChecked ? themeState + kThemeStateCheckedOffset : themeState;
}

UINT CVxButtonMark::FrameControlFlags(DWORD state) const
{
    UINT flags = DFCS_TRANSPARENT | (m_kind == kCheckBox ? DFCS_BUTTONCHECK : DFCS_BUTTONRADIO);
    // Unlike the theme state, the flags add up: hover and pressed together set both DFCS_HOT and
    // DFCS_PUSHED.
    if (state & kVxStateDisabled)
        flags |= DFCS_INACTIVE;
    if (state & kVxStateHover)
        flags |= DFCS_HOT;
    if (state & kVxStatePressed)
        flags |= DFCS_PUSHED;
    if (state & kVxStateChecked)
        flags |= DFCS_CHECKED;
    return flags;
}

void VxDrawTextBesideMark(CVxWindow& element, HDC dc, int indent, UINT format)
{
    VxPaintState state;
    element.BeforePaint(dc, state);
    // Only the left edge moves, so the text keeps its right edge and loses 'indent' pixels of
    // width.
    state.textRect.left += indent;
    ::DrawTextW(dc, element.GetInnerText().c_str(), -1, &state.textRect, VxConstTextFormat(format));
    element.AfterPaint(dc, state);
}
