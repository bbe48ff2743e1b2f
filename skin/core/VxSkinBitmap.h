#pragma once

#include <windows.h>

// How a skin bitmap is put onto the target.
enum VxDrawMode {
    kVxDrawNone = 0,  // plain copy
    kVxDrawMask = 1,  // pixels of the mask colour stay transparent
    kVxDrawAlpha = 2, // per-pixel alpha of a 32-bit bitmap, natural size only
};

// The bitmap part of the bitmap skins: a strip of images 'subwidth' wide (or
// one image when it is 0), owned by the bitmap pool. Every drawing routine
// reads only the part of the source that lies inside the bitmap and draws
// nothing for the rest.
class VxSkinBitmap
{
public:
    // The full bitmap's size; 0 x 0 without a bitmap.
    SIZE BitmapSize() const;

    // Draws image 'index' (-1: the whole bitmap) at its own size at x, y.
    // False when nothing was drawn.
    bool DrawSubImage(HDC dc, int x, int y, int index) const;

    // Copies width x height from sourceX, sourceY at its own size. An index
    // other than -1 moves the source right by index x subwidth. Mode alpha
    // draws nothing.
    void BlitPart(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                  int index) const;

    // The same, stretching sourceWidth x sourceHeight to width x height.
    void StretchPart(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                     int sourceWidth, int sourceHeight, int index) const;

    HBITMAP bitmap = nullptr;
    int subwidth = 0;
    VxDrawMode mode = kVxDrawNone;
    COLORREF maskcolor = RGB(0xFF, 0x00, 0xFF);

private:
    long long SubImageOffset(int index) const;
    void CopyPart(HDC dc, int x, int y, int width, int height, long long sourceX, int sourceY,
                  int sourceWidth, int sourceHeight) const;
};
