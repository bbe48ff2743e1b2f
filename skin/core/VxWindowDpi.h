#pragma once

#include "skin/core/VxScale.h"

#include <windows.h>

// The display scale of a window: GetDpiForWindow where the system has it
// (Windows 10 1607 and later, looked up at run time so that the program still
// starts on older systems), the system DPI of the screen before that.
VxScale VxWindowScale(HWND window);

// Asked of a skinned dialog's host window: the DPI its view lays out and draws
// at (it follows WM_DPICHANGED). Other windows answer 0.
constexpr UINT VXM_GETDPI = WM_USER + 110;

// The scale a window draws at: what it answers to VXM_GETDPI, else the
// window's own scale.
VxScale VxDrawingScale(HWND window);
