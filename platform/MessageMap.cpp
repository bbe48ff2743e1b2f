/*
 * Passes a notification the parent received on to the child control it concerns, as
 * kReflectedMessageBase plus the message; ConcernedChild finds that child for each message kind.
 */
#include "platform/MessageMap.h"

namespace ATL {

namespace {

bool IsColourMessage(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The child window that a notification concerns, or none.
HWND ConcernedChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_PARENTNOTIFY:
        // Only creation and destruction put the child's handle in lParam; otherwise the high word
        // holds its id.
        if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY)
            return reinterpret_cast<HWND>(lParam);
        return ::GetDlgItem(parent, HIWORD(wParam));
    case WM_DRAWITEM:
        // A zero wParam marks a menu item, which has no child window.
        return wParam != 0 ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM:
        return wParam != 0
                   ? ::GetDlgItem(parent, reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID)
                   : nullptr;
    case WM_COMPAREITEM:
        return wParam != 0 ? reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_DELETEITEM:
        return wParam != 0 ? reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    default:
        return IsColourMessage(message) ? reinterpret_cast<HWND>(lParam) : nullptr;
    }
}

} // namespace

LRESULT ReflectNotification(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    const HWND child = ConcernedChild(parent, message, wParam, lParam);
    // No child: the parent's later handlers see the message.
    if (child == nullptr) {
        handled = FALSE;
        return 1;
    }
    const LRESULT result = ::SendMessageW(child, kReflectedMessageBase + message, wParam, lParam);
    // Zero from a colour message means the child gave no brush, so the parent still handles it.
    if (IsColourMessage(message) && result == 0)
        handled = FALSE;
    return result;
}

} // namespace ATL
