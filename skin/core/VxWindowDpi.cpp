/*
 * Works out the DPI a window is laid out and drawn at: the host's answer to VXM_GETDPI first, then
 * the window's own DPI where user32 exports GetDpiForWindow, then the screen's vertical DPI, and
 * VxScale::kBaseDpi when even that cannot be read.
 */
#include "skin/core/VxWindowDpi.h"

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

// user32 is loaded with the program (it imports it), so its handle is at hand.
GetDpiForWindowFn DpiForWindow()
{
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr)
        return nullptr;
    return reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "GetDpiForWindow")));
}

UINT SystemDpi()
{
    const HDC screen = ::GetDC(nullptr);
    if (screen == nullptr)
        return VxScale::kBaseDpi;
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : VxScale::kBaseDpi;
}

} // namespace

VxScale VxWindowScale(HWND window)
{
    const GetDpiForWindowFn dpiForWindow = DpiForWindow();
    if (dpiForWindow != nullptr && window != nullptr)
        if (const UINT dpi = dpiForWindow(window))
            return VxScale(dpi);
    return VxScale(SystemDpi());
}

VxScale VxDrawingScale(HWND window)
{
    // A zero answer, which other windows give, falls through to the window's own scale.
    if (const LRESULT dpi = ::SendMessageW(window, VXM_GETDPI, 0, 0))
        return VxScale(static_cast<unsigned>(dpi));
    return VxWindowScale(window);
}
