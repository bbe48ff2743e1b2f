#pragma once

#include "skin/core/VxFocusOrder.h"

#include <windows.h>

#include <string>

class CVxWindow;

// What the view's keyboard focus and accessible object ask of the view they
// work in: its window, its panels, and the repaints and notifications that
// the mouse handling makes too.
class IVxViewSite
{
public:
    virtual HWND GetSiteWindow() const = 0;
    virtual VxViewPanels GetSitePanels() = 0;
    // Marks the element's rectangle for re-rendering and repainting.
    virtual void RepaintElement(CVxWindow& element) = 0;
    // Changes the element's state bits, repainting it when its look depends
    // on them.
    virtual void ChangeElementState(CVxWindow& element, DWORD add, DWORD remove) = 0;
    // Tells the parent window about an element (VxItemNotify, VxCommandNotify).
    virtual void NotifyItem(UINT code, UINT itemId) = 0;
    virtual void NotifyItemCommand(UINT itemId, const char* itemClass) = 0;
    // Opens a link's "href": web addresses only, as the desktop's user.
    virtual void OpenLink(const std::wstring& href) = 0;
    // Whether screen readers meet the view as a dialog whose texts are one
    // message (a notice).
    virtual bool IsSiteAlert() const = 0;

protected:
    ~IVxViewSite() = default;
};

// Whether a view's elements can be worked: not while the view or its
// top-level window is disabled (a modal window over it), as no mouse click
// reaches them then either.
inline bool VxViewTakesInput(HWND view)
{
    return view != nullptr && ::IsWindowEnabled(view) &&
           ::IsWindowEnabled(::GetAncestor(view, GA_ROOT));
}
