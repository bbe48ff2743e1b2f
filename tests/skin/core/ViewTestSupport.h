#pragma once

#include "tests/skin/core/TestCanvas.h"

#include <windows.h>

#include <memory>

// Renders a window's client area through WM_PRINT into a new canvas.
inline std::unique_ptr<TestCanvas> PrintWindowClient(HWND window)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    auto canvas = std::make_unique<TestCanvas>(client.right, client.bottom, RGB(1, 2, 3));
    ::SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(canvas->DC()), PRF_CLIENT);
    return canvas;
}

// Copies what the display shows of a window into a new canvas.
inline std::unique_ptr<TestCanvas> CaptureScreen(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    auto canvas =
        std::make_unique<TestCanvas>(rect.right - rect.left, rect.bottom - rect.top, RGB(1, 2, 3));
    const HDC screen = ::GetDC(nullptr);
    ::BitBlt(canvas->DC(), 0, 0, canvas->Width(), canvas->Height(), screen, rect.left, rect.top,
             SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    return canvas;
}

// Dispatches what the thread's queue holds.
inline void PumpMessages()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

inline LPARAM Point(int x, int y)
{
    return MAKELPARAM(x, y);
}
