#pragma once

#include "skin/core/VxFocusOrder.h"
#include "skin/core/VxNameChangeThrottle.h"

#include <windows.h>

class CVxWindow;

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
    // throttle interval for each element.
    void NameChanged(HWND view, const VxViewPanels& panels, const CVxWindow& element, DWORD now);
    // The user changed what the focused element is called (a tab control's
    // page): announced at once, since the user waits to hear it.
    void NameChangedByUser(HWND view, const VxViewPanels& panels, const CVxWindow& element);

private:
    VxNameChangeThrottle m_nameChanges;
};
