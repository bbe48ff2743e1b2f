#pragma once

#include "platform/WinTraits.h"
#include "platform/Window.h"

#include <windows.h>

#include <string>

namespace ATL {

// A window class that is registered on first use under a name generated for
// it, with the given class style and background (a system colour index + 1).
class CWndClassInfo
{
public:
    CWndClassInfo(UINT style, int background, LPCWSTR cursor = IDC_ARROW);
    CWndClassInfo(const CWndClassInfo&) = delete;
    CWndClassInfo& operator=(const CWndClassInfo&) = delete;

    // Registers the class with 'procedure' the first time; the class atom, 0
    // when the class cannot be registered.
    ATOM Register(WNDPROC procedure);
    LPCWSTR GetName() const { return m_name.c_str(); }

private:
    UINT m_style;
    int m_background;
    LPCWSTR m_cursor;
    std::wstring m_name;
    ATOM m_atom = 0;
};

// Declares the window class of a window implementation class.
#define DECLARE_WND_CLASS_EX(style, background)                                                    \
    static ATL::CWndClassInfo& GetWndClassInfo()                                                   \
    {                                                                                              \
        static ATL::CWndClassInfo info(style, background);                                         \
        return info;                                                                               \
    }

namespace detail {
// The object whose window the calling thread is creating, until the window's
// first message binds the two.
void*& WindowBeingCreated();
} // namespace detail

// A window whose messages go to ProcessWindowMessage, the message map of the
// class (see platform/MessageMap.h).
template <class TBase = CWindow> class CWindowImplRoot : public TBase
{
public:
    CWindowImplRoot() = default;
    virtual ~CWindowImplRoot() = default;
    CWindowImplRoot(const CWindowImplRoot&) = delete;
    CWindowImplRoot& operator=(const CWindowImplRoot&) = delete;

    // True when the map handled the message, with its result in 'result'.
    virtual BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT& result, DWORD mapId = 0) = 0;
};

// The window procedure of the window implementations: the object of a window
// is kept in the window's GWLP_USERDATA from the window's first message on;
// messages its map does not handle go to the default window procedure.
template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImplBaseT : public CWindowImplRoot<TBase>
{
public:
    // A window still alive is let go and destroyed (ReleaseWindow).
    ~CWindowImplBaseT() override;

    virtual WNDPROC GetWindowProc() { return &WindowProc; }
    // Called after the window's last message (WM_NCDESTROY), with the object
    // already detached from it.
    virtual void OnFinalMessage(HWND /*window*/) {}

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ::DefWindowProcW(this->m_hWnd, message, wParam, lParam);
    }

    static LRESULT CALLBACK StartWindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    HWND Create(HWND parent, const RECT* rect, LPCWSTR name, DWORD style, DWORD exStyle,
                UINT_PTR menuOrId, ATOM windowClass, LPVOID param);
    // Lets the window go (its messages then reach only the default procedure)
    // and destroys it, for destructors that must not be called back.
    void ReleaseWindow();
};

// A window of its own window class (one per T, from T::GetWndClassInfo).
// Styles of 0 are replaced by those of the traits.
template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase, TWinTraits>
{
public:
    DECLARE_WND_CLASS_EX(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW + 1)

    // Without a rectangle the window is created empty at (0, 0). For a child
    // window 'menuOrId' is its control id.
    HWND Create(HWND parent, const RECT* rect = nullptr, LPCWSTR name = nullptr, DWORD style = 0,
                DWORD exStyle = 0, UINT_PTR menuOrId = 0, LPVOID param = nullptr)
    {
        const ATOM windowClass = T::GetWndClassInfo().Register(&this->StartWindowProc);
        return CWindowImplBaseT<TBase, TWinTraits>::Create(
            parent, rect, name, TWinTraits::GetWndStyle(style), TWinTraits::GetWndExStyle(exStyle),
            menuOrId, windowClass, param);
    }
};

template <class TBase, class TWinTraits> CWindowImplBaseT<TBase, TWinTraits>::~CWindowImplBaseT()
{
    ReleaseWindow();
}

template <class TBase, class TWinTraits> void CWindowImplBaseT<TBase, TWinTraits>::ReleaseWindow()
{
    const HWND window = this->m_hWnd;
    this->m_hWnd = nullptr;
    if (window != nullptr && ::IsWindow(window)) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        ::DestroyWindow(window);
    }
}

template <class TBase, class TWinTraits>
HWND CWindowImplBaseT<TBase, TWinTraits>::Create(HWND parent, const RECT* rect, LPCWSTR name,
                                                 DWORD style, DWORD exStyle, UINT_PTR menuOrId,
                                                 ATOM windowClass, LPVOID param)
{
    if (windowClass == 0)
        return nullptr;
    const RECT empty = {};
    if (rect == nullptr)
        rect = &empty;
    detail::WindowBeingCreated() = this;
    const HWND window =
        ::CreateWindowExW(exStyle, MAKEINTATOM(windowClass), name, style, rect->left, rect->top,
                          rect->right - rect->left, rect->bottom - rect->top, parent,
                          reinterpret_cast<HMENU>(menuOrId), ::GetModuleHandleW(nullptr), param);
    detail::WindowBeingCreated() = nullptr;
    return window;
}

template <class TBase, class TWinTraits>
LRESULT CALLBACK CWindowImplBaseT<TBase, TWinTraits>::StartWindowProc(HWND window, UINT message,
                                                                      WPARAM wParam, LPARAM lParam)
{
    void*& creating = detail::WindowBeingCreated();
    auto* self = static_cast<CWindowImplBaseT*>(creating);
    creating = nullptr;
    if (self == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    self->m_hWnd = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    const WNDPROC procedure = self->GetWindowProc();
    ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    return procedure(window, message, wParam, lParam);
}

template <class TBase, class TWinTraits>
LRESULT CALLBACK CWindowImplBaseT<TBase, TWinTraits>::WindowProc(HWND window, UINT message,
                                                                 WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CWindowImplBaseT*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    if (!self->ProcessWindowMessage(window, message, wParam, lParam, result))
        result = ::DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (self->m_hWnd == window)
            self->m_hWnd = nullptr;
        self->OnFinalMessage(window);
    }
    return result;
}

} // namespace ATL
