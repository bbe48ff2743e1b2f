/*
 * Pumps messages for a modal window. The loop checks for a queued WM_QUIT without removing it
 * before each wait, and skips GetMessage errors (-1).
 */
#include "skin/core/VxModalLoop.h"

void RunVxModalLoop(HWND window, const bool& exit)
{
    MSG message;
    while (!::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) && !exit &&
           ::IsWindow(window)) {
        const BOOL result = ::GetMessageW(&message, nullptr, 0, 0);
        if (result == -1)
            continue;
        if (result == 0)
            break;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}
