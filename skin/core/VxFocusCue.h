#pragma once

#include "skin/core/VxScale.h"

#include <windows.h>

// Whether a view shows its focus rectangle: hidden while the window is used
// with the mouse, shown from the first navigation key on. The system keeps
// this UI state for the top-level window and hands changes down to its
// children (WM_CHANGEUISTATE, WM_UPDATEUISTATE); the view keeps its own copy
// of the focus bit, so that the rule holds also where the system keeps no
// UI state (Wine 8 answers every WM_QUERYUISTATE with 0).
class CVxFocusCues
{
public:
    bool IsShown() const { return m_shown; }
    // Records the state and asks the top-level window above 'window' to
    // show (or hide) focus cues in itself and all its children.
    void Show(HWND window, bool shown);
    // Follows a change the system hands down (WM_UPDATEUISTATE).
    void OnUpdateUiState(WPARAM wParam);

private:
    bool m_shown = false;
};

// Draws the focus rectangle just inside an element's rectangle, its inset and
// its dotted line as wide as the scale makes two and one logical pixels. It
// inverts what is there, so it goes onto freshly rendered pixels only.
void VxDrawFocusCue(HDC dc, const RECT& elementRect, const VxScale& scale);
