/*
 * Keeps a native window, a child of the host view found by its control id, on the element's
 * rectangle and in step with the element's visibility. GetRealHwnd caches the handle and looks it
 * up again while it is missing or destroyed. ShowRealWindow moves the window only when it has
 * drifted and then shows or hides it. A position change moves it without redrawing, sends
 * VXNM_REALWND_RESIZED, and then makes a visible window repaint itself. The element paints nothing
 * and, on destroy, only hides the window.
 */
#include "skin/controls/VxRealWnd.h"

#include "skin/core/VxElementMessageMap.h"
#include "skin/core/VxNotify.h"
#include "skin/core/VxPosition.h"
#include "skin/core/VxValueParsers.h"

#include <cstring>

namespace {

constexpr char kKindName[] = "realwnd";

// Places a native window without redrawing it; its z-order stays.
constexpr UINT kPlaceFlags = SWP_NOZORDER | SWP_NOREDRAW;
// Makes a moved native window recompute its frame and draw itself again.
constexpr UINT kRefreshFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW;

// Moves without painting; OnWindowPosChanged repaints a visible window afterwards.
void PlaceWindow(HWND window, const RECT& rect)
{
    ::SetWindowPos(window, nullptr, rect.left, rect.top, VxRectWidth(rect), VxRectHeight(rect),
                   kPlaceFlags);
}

// A window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window)
{
    // GetWindowRect gives screen coordinates; mapping the rectangle's two corners into the parent
    // makes it comparable with the element's rectangle in ShowRealWindow.
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxRealWnd)
    ELEMENT_MESSAGE_HANDLER(WM_PAINT, OnPaint)
    ELEMENT_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    ELEMENT_MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
    ELEMENT_MESSAGE_HANDLER(WM_SHOWWINDOW, OnShowWindow)
    CHAIN_ELEMENT_MSG_MAP(CVxWindow)
END_ELEMENT_MSG_MAP()
// clang-format on

const char* CVxRealWnd::GetObjectClass() const
{
    return kKindName;
}

HRESULT CVxRealWnd::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    const HRESULT inherited = CVxWindow::SetAttribute(name, value, loading);
    // A name the element base accepts is returned as it is, so only names the base rejects reach
    // "ctrlid".
    if (SUCCEEDED(inherited))
        return inherited;
    if (name == "ctrlid") {
        m_ctrlId = ParseDecimal(value.c_str());
        return S_FALSE;
    }
    return E_FAIL;
}

bool CVxRealWnd::NeedRedrawWhenStateChange()
{
    return false;
}

void CVxRealWnd::ShowAllRealWindows(bool show)
{
    ShowRealWindow(show);
}

HWND CVxRealWnd::GetRealHwnd()
{
    // The cached handle is kept while it is a live window; with no host view the result is null
    // and the lookup is tried again at the next call.
    if (m_window == nullptr || !::IsWindow(m_window))
        m_window = GetContainer() != nullptr ? ::GetDlgItem(GetContainer(), m_ctrlId) : nullptr;
    return m_window;
}

void CVxRealWnd::ShowRealWindow(bool show)
{
    const HWND window = GetRealHwnd();
    if (window == nullptr)
        return;
    const RECT current = RectInParent(window);
    // SetWindowPos is skipped when the window already sits on the element's rectangle.
    if (!::EqualRect(&current, &GetRect()))
        PlaceWindow(window, GetRect());
    ::ShowWindow(window, show ? SW_SHOW : SW_HIDE);
}

LRESULT CVxRealWnd::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    return 0;
}

LRESULT CVxRealWnd::OnDestroy(UINT, WPARAM, LPARAM, BOOL&)
{
    if (const HWND window = GetRealHwnd())
        ::ShowWindow(window, SW_HIDE);
    return 0;
}

LRESULT CVxRealWnd::OnWindowPosChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The rectangle before the base updates it; when it is unchanged nothing is moved or sent.
    const RECT before = GetRect();
    CVxWindow::OnWindowPosChanged(uMsg, wParam, lParam, bHandled);
    if (::EqualRect(&before, &GetRect()))
        return 0;
    const HWND window = GetRealHwnd();
    if (window != nullptr)
        PlaceWindow(window, GetRect());
    // Sent even when no native window has been found.
    NotifyResized();
    // The move used SWP_NOREDRAW, so a visible window is invalidated with its background erased
    // and given a frame refresh that neither moves nor resizes it.
    if (window != nullptr && ::IsWindowVisible(window)) {
        ::InvalidateRect(window, nullptr, TRUE);
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0, kRefreshFlags);
    }
    return 0;
}

LRESULT CVxRealWnd::OnShowWindow(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    CVxWindow::OnShowWindow(uMsg, wParam, lParam, bHandled);
    // Shown, the element keeps its window hidden while an ancestor is hidden.
    if (wParam != 0 && !IsVisible(true))
        return 0;
    // Hiding always reaches the window; showing only when the element is visible with its
    // ancestors.
    ShowRealWindow(wParam != 0);
    return 0;
}

void CVxRealWnd::NotifyResized()
{
    const HWND view = GetContainer();
    if (view == nullptr)
        return;
    // Sent synchronously to the host view window itself, with the view's control id, the element's
    // command id and its new rectangle.
    VxRealWndResizedNotify notify = {};
    notify.hdr.hwndFrom = view;
    notify.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(view));
    notify.hdr.code = VXNM_REALWND_RESIZED;
    notify.itemId = static_cast<UINT>(GetCmdID());
    notify.rect = GetRect();
    ::SendMessageW(view, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}
