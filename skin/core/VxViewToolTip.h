#pragma once

#include <windows.h>

#include <string>

class CVxWindow;

// The one tooltip of a view: a window of the common controls' tooltip class
// with one tool (id 0) that is kept over the element under the pointer,
// carrying its tip. The tooltip shows the tip when the pointer rests on that
// element and hides it when the pointer leaves it; an element without a tip
// gets an empty tool, so nothing shows over it.
class CVxViewToolTip
{
public:
    CVxViewToolTip() = default;
    ~CVxViewToolTip() { Destroy(); }
    CVxViewToolTip(const CVxViewToolTip&) = delete;
    CVxViewToolTip& operator=(const CVxViewToolTip&) = delete;

    // Makes the tooltip for a view window (any earlier one goes first).
    void Create(HWND view);
    void Destroy();
    HWND Window() const { return m_window; }

    // Copies one of the view's mouse messages to the tooltip, which decides
    // from them when to show and hide.
    void Relay(UINT message, WPARAM wParam, LPARAM lParam) const;
    // The pointer moved onto another element (null: onto none, or out of the
    // view): a tip shown for the previous one goes, and the tool covers the
    // new element's rectangle with its tip.
    void Track(const CVxWindow* element);

private:
    HWND m_view = nullptr;
    HWND m_window = nullptr;
    std::wstring m_text;
};
