#pragma once

#include "ScreenPixels.h"

#include "skin/core/VxDialogView.h"

#include <windows.h>

#include <string>
#include <vector>

// The element with the id in a dialog's view; fails the test when there is none.
CVxWindow* Element(CVxDialogView& view, UINT id);
// What the display shows of an element.
ScreenPixels CaptureElement(CVxDialogView& view, UINT id);
// A left click (move, press, release) at a point of a view's client area.
void ClickAt(HWND view, POINT point);
// A left click in the middle of an element.
void Click(CVxDialogView& view, UINT id);
// A key pressed while the window has the keyboard.
void PressKey(HWND window, WPARAM key);

// The visible top-level windows of this thread that 'owner' owns.
std::vector<HWND> OwnedWindows(HWND owner);
// The dialog view (control id 1000) of a host window.
HWND ViewOf(HWND host);

// Reads "YYYY年MM月DD日 hh:mm:ss"; false when the text is not in that form.
bool ParseTimeText(const std::wstring& text, SYSTEMTIME& time);
// b - a in seconds.
double SecondsBetween(const SYSTEMTIME& a, const SYSTEMTIME& b);
// The local time now, 'days' ahead.
SYSTEMTIME LocalNowPlusDays(int days);
SYSTEMTIME UtcNowPlusDays(int days);

// The text of the main window and the notice.
extern const wchar_t kDialogTitle[];
