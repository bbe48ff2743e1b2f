#pragma once

#include <windows.h>

// Geometry of the frameless dialog host window, free of window calls.

// The client rectangle of a host whose whole window is client area and that is
// never smaller than its minimum size, for WM_NCCALCSIZE: the window's new
// rectangle from 'base' (the window's rectangle before the move) and the
// WINDOWPOS of the change. False, and 'client' untouched, when the change
// keeps the size (SWP_NOSIZE).
bool VxHostClientRect(const RECT& base, const WINDOWPOS& pos, SIZE minimum, RECT& client);

// Where and how large the host may be when maximised, and how large it may
// be made (WM_GETMINMAXINFO): a resizable layer takes the monitor's work area,
// a fixed one never exceeds its own width and height. The minimum tracking
// size is left as it is.
void VxHostMaxInfo(bool resizable, SIZE layerSize, const MONITORINFO& monitor, MINMAXINFO& info);

// The host's window class style: CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, and a
// drop shadow on systems that have one (version 5.1 and later, as GetVersion
// reports it).
UINT VxHostClassStyle(DWORD version);
