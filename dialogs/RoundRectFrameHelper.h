#pragma once

#include "dialogs/RoundRectFrameRegion.h"
#include "platform/MessageMap.h"
#include "skin/core/VxWindowDpi.h"

#include <windows.h>

// Cuts the corners of a frameless window off by a two-step staircase, so that
// it looks slightly rounded. A mix-in of the dialog class T, placed after the
// dialog host: T chains this map after the host's. The region is rebuilt at
// every change of the client size, with steps at the scale the window draws
// at; minimising keeps the old one.
template <class T> class CWHRoundRectFrameHelper
{
public:
    // clang-format off
    BEGIN_MSG_MAP(CWHRoundRectFrameHelper)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
    END_MSG_MAP()
    // clang-format on

private:
    // Never claims the message: T's later handlers see it too.
    LRESULT OnSize(UINT, WPARAM type, LPARAM size, BOOL& handled)
    {
        handled = FALSE;
        const int width = static_cast<short>(LOWORD(size));
        const int height = static_cast<short>(HIWORD(size));
        if (type == SIZE_MINIMIZED || (width == m_width && height == m_height))
            return 0;

        const HWND window = static_cast<T*>(this)->m_hWnd;
        RECT windowRect = {};
        RECT client = {};
        ::GetWindowRect(window, &windowRect);
        ::GetClientRect(window, &client);
        ::ClientToScreen(window, reinterpret_cast<POINT*>(&client.left));
        ::ClientToScreen(window, reinterpret_cast<POINT*>(&client.right));
        ::OffsetRect(&client, -windowRect.left, -windowRect.top);
        // The window owns the region from here on.
        ::SetWindowRgn(window, CreateRoundRectFrameRegion(client, VxDrawingScale(window)), FALSE);

        m_width = width;
        m_height = height;
        return 0;
    }

    int m_width = 0;
    int m_height = 0;
};
