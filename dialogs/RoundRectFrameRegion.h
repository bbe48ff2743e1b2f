#pragma once

#include <windows.h>

// A region covering 'client' (a rectangle in window coordinates) except for
// a two-step staircase at each corner: the outermost row loses two pixels at
// each end, the row next to it one. The caller owns the region.
HRGN CreateRoundRectFrameRegion(const RECT& client);
