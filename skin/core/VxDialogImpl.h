#pragma once

#include "platform/MessageMap.h"
#include "platform/WindowImpl.h"
#include "skin/core/VxDialogView.h"
#include "skin/core/VxHostGeometry.h"
#include "skin/core/VxModalLoop.h"
#include "skin/core/VxNotify.h"
#include "skin/core/VxResourceLoader.h"
#include "skin/core/VxThemeTable.h"
#include "skin/core/VxWindowDpi.h"

#include <windows.h>
#include <windowsx.h>

#include <string>

// The host window's style when the layer gives none (it always gives one):
// WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN.
constexpr DWORD kVxDialogHostStyle = 0x56000000;

// The skinned dialog: a top-level window without a system frame (all of it
// is client area) that takes its style, size and title from the layer layout
// its view has read, holds the view as its only child, runs its own modal
// loop, and turns keys, closing and the mouse wheel into commands. T is the
// dialog class; it chains this map into its own and hears of clicks as
// WM_NOTIFY from control id 1000 with VXNM_COMMAND and the element's id,
// OK and Cancel (Enter, Esc, closing) included as ids 1 and 2. The layer's
// sizes are logical pixels: the window is as large as they are at the scale
// of its monitor, and follows that scale when it changes (WM_DPICHANGED).
template <class T, class TView = CVxDialogView, class TBase = ATL::CWindow,
          class TWinTraits = ATL::CWinTraits<kVxDialogHostStyle, 0>>
class CVxDialogImpl : public ATL::CWindowImpl<T, TBase, TWinTraits>
{
    typedef ATL::CWindowImpl<T, TBase, TWinTraits> Window;

public:
    static ATL::CWndClassInfo& GetWndClassInfo()
    {
        static ATL::CWndClassInfo info(VxHostClassStyle(::GetVersion()), COLOR_WINDOW + 1);
        return info;
    }

    // Nothing is loaded or created until the dialog runs.
    explicit CVxDialogImpl(UINT layoutId) : m_layoutId(layoutId) {}
    // A window still alive goes before the view object does.
    ~CVxDialogImpl() override { this->ReleaseWindow(); }

    // Creates the dialog over 'owner' (the thread's active window when none is
    // given), disables the owner, runs the modal loop until EndDialog, WM_QUIT
    // or the window's destruction, and destroys the window. The end code, 0
    // when the window could not be created.
    int DoModal(HWND owner = nullptr, const RECT* rect = nullptr);
    // Creates the host and its view from the layer (loaded on first use) and
    // sends WM_INITDIALOG; the host window, or none. Not shown yet.
    HWND Create(HWND owner, const RECT* rect = nullptr);
    // Ends the modal loop; DoModal returns 'code'.
    void EndDialog(int code);
    // Reads a layer layout resource into the view.
    bool LoadLayout(UINT id);
    // Gives the client area this size (device pixels), keeping the window's
    // top-left corner.
    void ResizeClient(int width, int height, BOOL repaint = TRUE);

    bool SetItemText(int id, LPCWSTR text) { return m_view.SetItemText(id, text); }
    bool EnableItem(int id, bool enable) { return m_view.EnableItem(id, enable); }
    TView& GetView() { return m_view; }

    // clang-format off
    BEGIN_MSG_MAP(CVxDialogImpl)
        MESSAGE_HANDLER(WM_NCACTIVATE, OnNcActivate)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_NCCALCSIZE, OnNcCalcSize)
        MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_DPICHANGED, OnDpiChanged)
        MESSAGE_HANDLER(VXM_GETDPI, OnGetDpi)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(WM_CLOSE, OnClose)
        MESSAGE_HANDLER(WM_MOUSEWHEEL, OnMouseWheel)
        COMMAND_ID_HANDLER(IDOK, OnOkOrCancel)
        COMMAND_ID_HANDLER(IDCANCEL, OnOkOrCancel)
    END_MSG_MAP()
    // clang-format on

protected:
    // Whether DoModal shows the window; set again by each Create, so that T
    // may clear it in WM_INITDIALOG.
    bool m_showOnRun = true;

private:
    LRESULT OnNcActivate(UINT, WPARAM, LPARAM, BOOL&) { return TRUE; }
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnNcCalcSize(UINT, WPARAM wParam, LPARAM lParam, BOOL&);
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL&);
    LRESULT OnSize(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    LRESULT OnDpiChanged(UINT, WPARAM wParam, LPARAM lParam, BOOL&);
    LRESULT OnGetDpi(UINT, WPARAM, LPARAM, BOOL&) { return m_view.GetScale().Dpi(); }
    LRESULT OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    // The keyboard goes on to the view, which handles the elements' focus.
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL&)
    {
        if (m_view.IsWindow())
            ::SetFocus(m_view);
        return 0;
    }
    LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseWheel(UINT, WPARAM wParam, LPARAM lParam, BOOL&);
    LRESULT OnOkOrCancel(WORD, WORD id, HWND, BOOL&);

    UINT m_layoutId;
    int m_endCode = 0;
    TView m_view;
    bool m_modalExit = false;
};

template <class T, class TView, class TBase, class TWinTraits>
int CVxDialogImpl<T, TView, TBase, TWinTraits>::DoModal(HWND owner, const RECT* rect)
{
    if (owner == nullptr)
        owner = ::GetActiveWindow();
    const bool disableOwner =
        owner != nullptr && owner != ::GetDesktopWindow() && ::IsWindowEnabled(owner);
    if (disableOwner)
        ::EnableWindow(owner, FALSE);

    m_modalExit = false;
    if (Create(owner, rect) == nullptr) {
        if (disableOwner)
            ::EnableWindow(owner, TRUE);
        return 0;
    }
    if (rect == nullptr)
        this->CenterWindow();
    if (m_showOnRun)
        this->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);

    RunVxModalLoop(this->m_hWnd, m_modalExit);
    m_modalExit = false;
    this->SetWindowPos(nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);

    if (disableOwner)
        ::EnableWindow(owner, TRUE);
    if (owner != nullptr && this->m_hWnd != nullptr && ::GetActiveWindow() == this->m_hWnd)
        ::SetActiveWindow(owner);
    if (this->m_hWnd != nullptr)
        this->DestroyWindow();
    return m_endCode;
}

template <class T, class TView, class TBase, class TWinTraits>
HWND CVxDialogImpl<T, TView, TBase, TWinTraits>::Create(HWND owner, const RECT* rect)
{
    if (!m_view.IsLayerLoaded() && !LoadLayout(m_layoutId))
        return nullptr;
    const VxLayerSettings layer = m_view.GetLayer();
    // The scale of the owner's monitor, where the window opens.
    const VxScale ownerScale = VxWindowScale(owner);

    RECT windowRect = rect != nullptr ? *rect : RECT{0, 0, 0, 0};
    if (windowRect.right - windowRect.left < ownerScale.Px(layer.minWidth))
        windowRect.right = windowRect.left + ownerScale.Px(layer.minWidth);
    if (windowRect.bottom - windowRect.top < ownerScale.Px(layer.minHeight))
        windowRect.bottom = windowRect.top + ownerScale.Px(layer.minHeight);

    const LPCWSTR title = layer.title.empty() ? nullptr : layer.title.c_str();
    const HWND created =
        Window::Create(owner, &windowRect, title, layer.style, layer.exStyle, 0, nullptr);
    if (created == nullptr)
        return nullptr;
    VxThemeTable::Instance().SetWindowTheme(created, L"", L"");
    const VxScale scale = VxWindowScale(created);
    m_view.SetScale(scale);

    if (m_view.m_hWnd != nullptr)
        m_view.DestroyWindow();
    RECT viewRect = {0, 0, 0, 0};
    if (rect != nullptr)
        viewRect = {0, 0, rect->right - rect->left, rect->bottom - rect->top};
    m_view.Create(created, &viewRect, title, 0, 0, kVxDialogViewId);

    m_showOnRun = true;
    ::SendMessageW(created, WM_INITDIALOG, reinterpret_cast<WPARAM>(created), 0);

    m_view.ShowAllRealWindows(true);
    if (this->m_hWnd == created && layer.width != 0 && layer.height != 0)
        ResizeClient(scale.Px(layer.width), scale.Px(layer.height), FALSE);
    return this->m_hWnd;
}

template <class T, class TView, class TBase, class TWinTraits>
void CVxDialogImpl<T, TView, TBase, TWinTraits>::EndDialog(int code)
{
    m_endCode = code;
    m_modalExit = true;
    ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);
}

template <class T, class TView, class TBase, class TWinTraits>
bool CVxDialogImpl<T, TView, TBase, TWinTraits>::LoadLayout(UINT id)
{
    // Resource ids are 16-bit: a larger one would name another resource.
    if (id == 0 || id > 0xFFFF)
        return false;
    std::string document;
    if (!VxResourceLoader::LoadDocument(static_cast<WORD>(id), document))
        return false;
    return m_view.LoadLayer(document.c_str());
}

template <class T, class TView, class TBase, class TWinTraits>
void CVxDialogImpl<T, TView, TBase, TWinTraits>::ResizeClient(int width, int height, BOOL repaint)
{
    RECT window = {};
    RECT client = {};
    this->GetWindowRect(&window);
    this->GetClientRect(&client);
    // A child window's corner is given in its parent's coordinates.
    if ((this->GetStyle() & WS_CHILD) != 0)
        ::MapWindowPoints(nullptr, this->GetParent(), reinterpret_cast<POINT*>(&window), 1);
    const int frameWidth = (window.right - window.left) - (client.right - client.left);
    const int frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
    this->MoveWindow(window.left, window.top, width + frameWidth, height + frameHeight, repaint);
}

template <class T, class TView, class TBase, class TWinTraits>
LRESULT CVxDialogImpl<T, TView, TBase, TWinTraits>::OnNcCalcSize(UINT, WPARAM wParam, LPARAM lParam,
                                                                 BOOL&)
{
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
    if (wParam == FALSE || params->lppos == nullptr)
        return 0;
    const VxLayerSettings& layer = m_view.GetLayer();
    RECT base = params->rgrc[1];
    if ((layer.style & WS_CHILD) == 0)
        this->GetWindowRect(&base);
    VxHostClientRect(base, *params->lppos,
                     m_view.GetScale().Px(SIZE{layer.minWidth, layer.minHeight}), params->rgrc[0]);
    return 0;
}

template <class T, class TView, class TBase, class TWinTraits>
LRESULT CVxDialogImpl<T, TView, TBase, TWinTraits>::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam,
                                                                    BOOL&)
{
    const HMONITOR monitor = ::MonitorFromWindow(this->m_hWnd, MONITOR_DEFAULTTONULL);
    MONITORINFO info{sizeof(info)};
    if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info))
        return 0;
    const VxLayerSettings& layer = m_view.GetLayer();
    VxHostMaxInfo(layer.resizable, m_view.GetScale().Px(SIZE{layer.width, layer.height}), info,
                  *reinterpret_cast<MINMAXINFO*>(lParam));
    return 0;
}

template <class T, class TView, class TBase, class TWinTraits>
LRESULT CVxDialogImpl<T, TView, TBase, TWinTraits>::OnSize(UINT, WPARAM wParam, LPARAM,
                                                           BOOL& bHandled)
{
    // Later handlers of T (the rounded frame) and the default procedure see
    // every size change too.
    bHandled = FALSE;
    if (wParam == SIZE_MINIMIZED || !m_view.IsWindow())
        return 0;
    if (wParam == SIZE_MAXIMIZED && !m_view.GetLayer().resizable) {
        // A fixed-size layer is never maximised: undo it.
        this->ModifyStyle(WS_MAXIMIZE, 0);
        this->CenterWindow();
        return 0;
    }
    RECT client = {};
    this->GetClientRect(&client);
    m_view.MoveWindow(client, TRUE);
    return 0;
}

// The window moved to a monitor of another scale (or the scale changed): the
// view lays itself out again at the new scale, and the window takes the
// rectangle the system suggests for it, which keeps its logical size.
template <class T, class TView, class TBase, class TWinTraits>
LRESULT CVxDialogImpl<T, TView, TBase, TWinTraits>::OnDpiChanged(UINT, WPARAM wParam, LPARAM lParam,
                                                                 BOOL&)
{
    m_view.SetScale(VxScale(HIWORD(wParam)));
    const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
    this->SetWindowPos(nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                       suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

template <class T, class TView, class TBase, class TWinTraits>
LRESULT CVxDialogImpl<T, TView, TBase, TWinTraits>::OnKeyDown(UINT, WPARAM wParam, LPARAM,
                                                              BOOL& bHandled)
{
    if (!this->IsWindowEnabled())
        return 0;
    if (::GetKeyState(VK_CONTROL) >= 0) {
        if (wParam == VK_ESCAPE)
            this->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        else if (wParam == VK_RETURN)
            this->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    }
    bHandled = FALSE;
    return 0;
}

template <class T, class TView, class TBase, class TWinTraits>
LRESULT CVxDialogImpl<T, TView, TBase, TWinTraits>::OnClose(UINT, WPARAM, LPARAM, BOOL&)
{
    this->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    return 0;
}

template <class T, class TView, class TBase, class TWinTraits>
LRESULT CVxDialogImpl<T, TView, TBase, TWinTraits>::OnMouseWheel(UINT, WPARAM wParam, LPARAM lParam,
                                                                 BOOL&)
{
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const HWND target = ::WindowFromPoint(point);
    const WORD page = GET_WHEEL_DELTA_WPARAM(wParam) >= 0 ? SB_PAGEUP : SB_PAGEDOWN;
    const WORD position = static_cast<WORD>(::GetScrollPos(target, SB_VERT));
    ::SendMessageW(target, WM_VSCROLL, MAKEWPARAM(page, position), 0);
    return 1;
}

template <class T, class TView, class TBase, class TWinTraits>
LRESULT CVxDialogImpl<T, TView, TBase, TWinTraits>::OnOkOrCancel(WORD, WORD id, HWND, BOOL&)
{
    VxCommandNotify notify = {};
    notify.hdr.hwndFrom = this->m_hWnd;
    notify.hdr.idFrom = kVxDialogViewId;
    notify.hdr.code = VXNM_COMMAND;
    notify.itemId = id;
    notify.itemClass = "";
    this->SendMessage(WM_NOTIFY, kVxDialogViewId, reinterpret_cast<LPARAM>(&notify));
    return 0;
}
