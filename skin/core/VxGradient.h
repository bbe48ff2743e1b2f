#pragma once

#include <windows.h>

// Fills 'band' with a two-colour gradient, top to bottom when 'vertical', else
// left to right, through GradientFill from msimg32.dll, looked up by name on
// first use. Without the library or the function nothing is filled, nor when
// the band is empty or inverted.
void VxGradientFill(HDC dc, const RECT& band, COLORREF from, COLORREF to, bool vertical);
