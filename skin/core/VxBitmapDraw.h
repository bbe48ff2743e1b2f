#pragma once

#include <windows.h>

// Drawing routines shared by the skins.

// Fills 'rect' with a solid colour (ExtTextOut with ETO_OPAQUE). CLR_INVALID,
// "not set", fills nothing, and so does an empty or inverted rectangle.
void VxFillSolid(HDC dc, const RECT& rect, COLORREF color);

// Copies the source part (sourceWidth x sourceHeight at sourceX, sourceY of
// 'source', stretched when the sizes differ) to width x height at x, y,
// leaving the target untouched where the source shows 'maskColor'. The source
// part must lie inside the source bitmap. False when the temporary bitmaps
// could not be made.
bool VxMaskBlit(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, COLORREF maskColor);

// Blends columns sourceX .. sourceX + width - 1 of a 32-bit bitmap over the
// target at x, y, using each pixel's fourth byte as straight (not
// premultiplied) alpha; all rows of the bitmap are drawn. Bitmaps of another
// depth, and columns that do not lie inside the bitmap, draw nothing (false).
bool VxAlphaBlendColumns(HDC dc, int x, int y, HBITMAP bitmap, int sourceX, int width);
