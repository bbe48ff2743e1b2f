#pragma once

#include <windows.h>

// Window message maps: the table by which a window class answers its
// messages. A class writes, inside its declaration,
//
//   BEGIN_MSG_MAP(CMyWindow)
//       MESSAGE_HANDLER(WM_PAINT, OnPaint)
//       COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
//       CHAIN_MSG_MAP(CBaseWindow)
//   END_MSG_MAP()
//
// Entries are tested in order. The handled flag is set before each handler;
// a handler that clears it passes the message on to the entries below, and
// a message that no entry keeps goes to the default window procedure.
// Handler signatures:
//   messages       LRESULT (UINT message, WPARAM, LPARAM, BOOL& handled)
//   commands       LRESULT (WORD notifyCode, WORD id, HWND control, BOOL& handled)
//   notifications  LRESULT (int controlId, LPNMHDR header, BOOL& handled)

#define BEGIN_MSG_MAP(theClass)                                                                    \
public:                                                                                            \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,                  \
                              LRESULT& lResult, DWORD dwMsgMapID = 0)                              \
    {                                                                                              \
        BOOL bHandled = TRUE;                                                                      \
        (void)bHandled;                                                                            \
        (void)hWnd;                                                                                \
        (void)uMsg;                                                                                \
        (void)wParam;                                                                              \
        (void)lParam;                                                                              \
        (void)lResult;                                                                             \
        (void)dwMsgMapID;

#define VX_MSG_MAP_ENTRY(condition, call)                                                          \
    if (condition) {                                                                               \
        bHandled = TRUE;                                                                           \
        lResult = call;                                                                            \
        if (bHandled)                                                                              \
            return TRUE;                                                                           \
    }

#define MESSAGE_HANDLER(msg, func)                                                                 \
    VX_MSG_MAP_ENTRY(uMsg == (msg), func(uMsg, wParam, lParam, bHandled))

#define MESSAGE_RANGE_HANDLER(first, last, func)                                                   \
    VX_MSG_MAP_ENTRY(uMsg >= (first) && uMsg <= (last), func(uMsg, wParam, lParam, bHandled))

#define COMMAND_ID_HANDLER(id, func)                                                               \
    VX_MSG_MAP_ENTRY(                                                                              \
        uMsg == WM_COMMAND && LOWORD(wParam) == (id),                                              \
        func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled))

#define VX_NOTIFY_ENTRY(condition, func)                                                           \
    VX_MSG_MAP_ENTRY(uMsg == WM_NOTIFY && (condition),                                             \
                     func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled))

// WM_NOTIFY from the control with the id given in the notification header.
#define NOTIFY_ID_HANDLER(id, func)                                                                \
    VX_NOTIFY_ENTRY(reinterpret_cast<LPNMHDR>(lParam)->idFrom == static_cast<UINT_PTR>(id), func)

#define NOTIFY_CODE_HANDLER(cd, func)                                                              \
    VX_NOTIFY_ENTRY(reinterpret_cast<LPNMHDR>(lParam)->code == static_cast<UINT>(cd), func)

#define NOTIFY_HANDLER(id, cd, func)                                                               \
    VX_NOTIFY_ENTRY(reinterpret_cast<LPNMHDR>(lParam)->idFrom == static_cast<UINT_PTR>(id) &&      \
                        reinterpret_cast<LPNMHDR>(lParam)->code == static_cast<UINT>(cd),          \
                    func)

// Hands the message to the map of a base or mix-in class.
#define CHAIN_MSG_MAP(theChainClass)                                                               \
    if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID))      \
        return TRUE;

// Sends the notifications that concern a child window back to that child.
#define REFLECT_NOTIFICATIONS()                                                                    \
    VX_MSG_MAP_ENTRY(true, ATL::ReflectNotification(hWnd, uMsg, wParam, lParam, bHandled))

#define END_MSG_MAP()                                                                              \
    return FALSE;                                                                                  \
    }

namespace ATL {

// A reflected message is the original message number plus this.
constexpr UINT kReflectedMessageBase = WM_USER + 0x1C00;

// Sends a notification that a child window raised to its parent back to the
// child as kReflectedMessageBase + message, and returns the child's answer:
// WM_COMMAND and WM_NOTIFY, the owner-drawing messages, WM_PARENTNOTIFY,
// WM_VKEYTOITEM, WM_CHARTOITEM, the scroll messages and the colour messages.
// Clears 'handled' when the message concerns no child window, and for a
// colour message that the child answers with 0.
LRESULT ReflectNotification(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);

} // namespace ATL
