#pragma once

#include <windows.h>

#include "skin/core/VxElementRegistry.h"

// Notification codes of the skinned window engine, all sent with WM_NOTIFY.
enum : UINT {
    VXNM_COMMAND = 1,
    VXNM_REALWND_RESIZED = 2,
    VXNM_MOUSEHOVER = 3,
    VXNM_MOUSELEAVE = 4,
    VXNM_TAB_SELCHANGING = 5,
    VXNM_ELEMENT = 6,
    VXNM_LBUTTONDOWN = 7,
    VXNM_INVALIDATERECT = 1000,
};

// Actions of the element notification.
constexpr int kVxActionMouseMove = 3;
constexpr int kVxActionMouseLeave = 4;

// What an element tells its host window about the mouse (code VXNM_ELEMENT).
struct VxElementNotify
{
    NMHDR hdr;
    UINT itemId;
    const char* itemClass;
    int action;
};

// An element's request to the host view to repaint a rectangle of its client
// area (code VXNM_INVALIDATERECT).
struct VxInvalidateRectNotify
{
    NMHDR hdr;
    VxElementHandle element;
    RECT rect;
};

// A click on an element, or OK and Cancel from the dialog host (code
// VXNM_COMMAND): the element's id and tag (an empty tag from the host).
struct VxCommandNotify
{
    NMHDR hdr;
    UINT itemId;
    const char* itemClass;
};

// The mouse over, leaving or pressing an element (codes VXNM_MOUSEHOVER,
// VXNM_MOUSELEAVE, VXNM_LBUTTONDOWN): the element's id.
struct VxItemNotify
{
    NMHDR hdr;
    UINT itemId;
};

// A tab control asks its owner before it selects another page (code
// VXNM_TAB_SELCHANGING). The owner refuses by setting 'cancel' to non-zero.
struct VxTabSelChangingNotify
{
    NMHDR hdr;
    UINT tabCtrlId;
    int newIndex;
    int oldIndex;
    BOOL cancel;
};

// A real-window element was moved or resized (code VXNM_REALWND_RESIZED): its
// id and its new rectangle in the host view's client coordinates.
struct VxRealWndResizedNotify
{
    NMHDR hdr;
    UINT itemId;
    RECT rect;
};
