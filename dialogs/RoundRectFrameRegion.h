#pragma once

#include "skin/core/VxScale.h"

#include <windows.h>

// A region covering 'client' (a rectangle in window coordinates) except for
// a two-step staircase at each corner: the outermost row loses two pixels at
// each end, the row next to it one (logical pixels: at a larger scale the
// steps are as many device pixels wide and high as the scale makes them).
// The caller owns the region.
HRGN CreateRoundRectFrameRegion(const RECT& client, const VxScale& scale = VxScale());
