#pragma once

#include "skin/core/VxAccessibleEvents.h"
#include "skin/core/VxElementRegistry.h"
#include "skin/core/VxFocusCue.h"

#include <windows.h>

class CVxWindow;
class IVxViewSite;

// The keyboard focus among the elements of one view: which element has it,
// Tab and Shift+Tab moving it in layout order, Space and Enter clicking the
// focused element, the focus rectangle over it and the focus events for
// screen readers. While no element has the focus, the view's keys go on to
// its parent as before (Enter and Esc: OK and Cancel).
class CVxKeyboardFocus
{
public:
    explicit CVxKeyboardFocus(IVxViewSite& site) : m_site(site) {}
    CVxKeyboardFocus(const CVxKeyboardFocus&) = delete;
    CVxKeyboardFocus& operator=(const CVxKeyboardFocus&) = delete;

    // The focused element; when it can no longer take the focus (disabled,
    // hidden), the focus passes on first. Null when no element has it.
    CVxWindow* GetFocused();
    // The focused element when it can still take the focus, else null;
    // unlike GetFocused it never moves the focus or raises an event (what a
    // screen reader's questions use).
    CVxWindow* PeekFocused() const;
    // Gives the focus to an element that can take it, or to none (0).
    // Repaints the old and the new element; raises the focus event.
    void SetFocused(VxElementHandle element);
    // Gives the focus to an element for a view that is about to take the
    // keyboard: repaints, but leaves the focus event to the view's gaining
    // the keyboard, so that it is raised once, for this element. False when
    // the element cannot take the focus.
    bool PrepareFocus(VxElementHandle element);
    // Forgets the focus without repainting (a new layer, a destroyed window).
    void Clear() { m_focused = 0; }

    // A key pressed in the view; true when the focus used it, false when it
    // belongs to the parent. A key the focused element uses itself and that
    // renames it (a tab control's page) is announced at once.
    bool OnKeyDown(WPARAM key, LPARAM flags);
    // The view window gained or lost the keyboard: the focus rectangle
    // appears or goes, and screen readers hear where the focus is.
    void OnViewFocus(bool gained);
    // Hides the focus rectangle until the keyboard is used (a new window).
    void HideCues();
    // The system changed the UI state: the focus rectangle follows.
    void OnUpdateUiState(WPARAM wParam);
    // An element was enabled, disabled or hidden: when it had the focus and
    // can no longer take it, the focus passes on.
    void OnElementAvailabilityChanged(const CVxWindow& element);

    // Presses and releases an element as a mouse click on its middle does,
    // with the same element messages and notifications; screen readers hear
    // of a check or radio mark that changed. Nothing while the view's window
    // takes no input (a modal window over it), as for the mouse.
    void Click(VxElementHandle element);
    // Draws the focus rectangle into the view's back buffer while the view
    // has the keyboard and shows focus cues. Part of the view's one paint.
    void PaintCue(HDC dc);

    CVxAccessibleEvents& Events() { return m_events; }

private:
    // Moves the focus forward or backward, wrapping around.
    void Move(bool forward);
    // The keyboard was used: the focus rectangle shows from now on.
    void ShowCues();

    IVxViewSite& m_site;
    VxElementHandle m_focused = 0;
    CVxFocusCues m_cues;
    CVxAccessibleEvents m_events;
};
