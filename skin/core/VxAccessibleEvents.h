#pragma once

#include "skin/core/VxFocusOrder.h"
#include "skin/core/VxNameChangeThrottle.h"

#include <windows.h>

#include <vector>

class CVxWindow;

// The view's timer that announces text changes held back by the throttle.
constexpr UINT_PTR kVxNameChangeTimer = 0x5658; // "VX"

// An element's child id in the view's accessible object: its place, from 1,
// among the view's accessible elements; CHILDID_SELF (0) when it is none of
// them (hidden, a container, or not in the view).
LONG VxAccessibleChildId(const VxViewPanels& panels, const CVxWindow* element);

// Tells screen readers what changed in a view (NotifyWinEvent on the view
// window's client object). Nothing is raised before the view has a window.
class CVxAccessibleEvents
{
public:
    // The keyboard focus moved to an element, or to the view itself (null);
    // raised only while the view has the keyboard.
    void FocusChanged(HWND view, const VxViewPanels& panels, const CVxWindow* element);
    // An element was enabled or disabled, checked or cleared.
    void StateChanged(HWND view, const VxViewPanels& panels, const CVxWindow& element);
    // An element's text changed at 'now' (GetTickCount); at most once per
    // throttle interval for each element. A change held back is announced
    // when the interval is over, on the view's kVxNameChangeTimer.
    void NameChanged(HWND view, const VxViewPanels& panels, const CVxWindow& element, DWORD now);
    // The view's kVxNameChangeTimer: announces the held-back changes that are
    // due and sets the timer for the next one.
    void OnNameChangeTimer(HWND view, const VxViewPanels& panels, DWORD now);
    // The user changed what the focused element is called (a tab control's
    // page): announced at once, since the user waits to hear it.
    void NameChangedByUser(HWND view, const VxViewPanels& panels, const CVxWindow& element);
    // Something was shown, hidden or redrawn: when the view's children are
    // no longer the ones screen readers were last told of (their child ids
    // are places in that list), each element that went is announced hidden
    // (by its old child id), each that came shown, and the list reordered.
    // The first list after a new window is taken as it is.
    void ChildrenMayHaveChanged(HWND view, const VxViewPanels& panels);
    // The view's window went: the next one starts with a new list.
    void ForgetChildren();
    // The view, a dialog with a message, appeared: screen readers read it.
    void Alert(HWND view);

private:
    VxNameChangeThrottle m_nameChanges;
    std::vector<VxElementHandle> m_children;
    bool m_childrenKnown = false;
};
