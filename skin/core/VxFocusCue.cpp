#include "skin/core/VxFocusCue.h"

namespace {

// How far inside the element's edges the rectangle runs: clear of a one-pixel
// border, on the element's face.
constexpr int kCueInset = 2;

} // namespace

void CVxFocusCues::Show(HWND window, bool shown)
{
    m_shown = shown;
    ::SendMessageW(window, WM_CHANGEUISTATE,
                   MAKEWPARAM(shown ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS), 0);
}

void CVxFocusCues::OnUpdateUiState(WPARAM wParam)
{
    if ((HIWORD(wParam) & UISF_HIDEFOCUS) == 0)
        return;
    if (LOWORD(wParam) == UIS_SET)
        m_shown = false;
    else if (LOWORD(wParam) == UIS_CLEAR)
        m_shown = true;
}

void VxDrawFocusCue(HDC dc, const RECT& elementRect, const VxScale& scale)
{
    RECT cue = elementRect;
    ::InflateRect(&cue, -scale.Px(kCueInset), -scale.Px(kCueInset));
    for (int line = 0; line < scale.Px(1) && !::IsRectEmpty(&cue); ++line) {
        ::DrawFocusRect(dc, &cue);
        ::InflateRect(&cue, -1, -1);
    }
}
