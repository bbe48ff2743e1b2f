#pragma once

#include <windows.h>

// Runs the thread's messages for a modal window until 'exit' is set, the
// window is gone, or WM_QUIT arrives. A WM_QUIT that is already queued when
// the loop looks stays in the queue for the outer loop; one taken while
// waiting ends the loop with it. No dialog-message processing takes place.
void RunVxModalLoop(HWND window, const bool& exit);
