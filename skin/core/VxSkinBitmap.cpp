/*
 * Draws parts of a skin bitmap strip in three modes. DrawSubImage draws one frame at its natural
 * size, alpha frames through VxAlphaBlendColumns and the others through CopyPart. BlitPart and
 * StretchPart shift their source by the frame offset and also go through CopyPart. CopyPart trims
 * both axes to the bitmap, selects the bitmap into a memory DC and then mask-blits, copies or
 * stretches.
 */
#include "skin/core/VxSkinBitmap.h"

#include "skin/core/GdiHandles.h"
#include "skin/core/VxBitmapDraw.h"
#include "skin/core/VxBlitClip.h"
#include "skin/core/VxSkinBase.h"

SIZE VxSkinBitmap::BitmapSize() const
{
    BITMAP info{};
    // The size is 0 x 0 when there is no bitmap or its description cannot be read.
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(info), &info) == 0)
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

long long VxSkinBitmap::SubImageOffset(int index) const
{
    // With subwidth 20, index 3 starts at 60. The product is taken in 64 bits, so a large index
    // cannot overflow.
    return index == kVxWholeImage ? 0 : static_cast<long long>(index) * subwidth;
}

bool VxSkinBitmap::DrawSubImage(HDC dc, int x, int y, int index) const
{
    // Without a subwidth, only the whole bitmap can be drawn.
    if (bitmap == nullptr || (subwidth == 0 && index != kVxWholeImage))
        return false;
    const SIZE size = BitmapSize();
    const int width = index == kVxWholeImage ? size.cx : subwidth;
    const long long sourceX = SubImageOffset(index);

    if (mode == kVxDrawAlpha) {
        // Alpha frames keep their natural width, so source and target spans start equal; only the
        // columns inside the bitmap are blended.
        VxBlitAxis columns{sourceX, width, x, width};
        if (!ClipBlitAxis(columns, size.cx))
            return false;
        return VxAlphaBlendColumns(dc, static_cast<int>(columns.target), y, bitmap,
                                   static_cast<int>(columns.source),
                                   static_cast<int>(columns.sourceLength));
    }
    // The other modes draw the full bitmap height; CopyPart does the trimming.
    CopyPart(dc, x, y, width, size.cy, sourceX, 0, width, size.cy);
    return true;
}

void VxSkinBitmap::BlitPart(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                            int index) const
{
    if (mode != kVxDrawAlpha)
        CopyPart(dc, x, y, width, height, sourceX + SubImageOffset(index), sourceY, width, height);
}

void VxSkinBitmap::StretchPart(HDC dc, int x, int y, int width, int height, int sourceX,
                               int sourceY, int sourceWidth, int sourceHeight, int index) const
{
    if (mode != kVxDrawAlpha)
        CopyPart(dc, x, y, width, height, sourceX + SubImageOffset(index), sourceY, sourceWidth,
                 sourceHeight);
}

// Plain or mask-colour copy of the part of the source rectangle that lies
// inside the bitmap, stretched when the sizes differ.
void VxSkinBitmap::CopyPart(HDC dc, int x, int y, int width, int height, long long sourceX,
                            int sourceY, int sourceWidth, int sourceHeight) const
{
    const SIZE size = BitmapSize();
    VxBlitAxis columns{sourceX, sourceWidth, x, width};
    VxBlitAxis rows{sourceY, sourceHeight, y, height};
    // Both axes must keep some part inside the bitmap, or nothing is drawn.
    if (!ClipBlitAxis(columns, size.cx) || !ClipBlitAxis(rows, size.cy))
        return;
    const int targetX = static_cast<int>(columns.target);
    const int targetY = static_cast<int>(rows.target);
    const int targetWidth = static_cast<int>(columns.targetLength);
    const int targetHeight = static_cast<int>(rows.targetLength);
    const int partX = static_cast<int>(columns.source);
    const int partY = static_cast<int>(rows.source);
    const int partWidth = static_cast<int>(columns.sourceLength);
    const int partHeight = static_cast<int>(rows.sourceLength);

    MemoryDC sourceDC;
    const SelectedObject select(sourceDC, bitmap);
    // When the bitmap cannot be selected into the memory DC, nothing is drawn.
    if (!select.IsSelected())
        return;
    if (mode == kVxDrawMask)
        VxMaskBlit(dc, targetX, targetY, targetWidth, targetHeight, sourceDC, partX, partY,
                   partWidth, partHeight, maskcolor);
    else if (targetWidth == partWidth && targetHeight == partHeight)
        ::BitBlt(dc, targetX, targetY, targetWidth, targetHeight, sourceDC, partX, partY, SRCCOPY);
    else
        ::StretchBlt(dc, targetX, targetY, targetWidth, targetHeight, sourceDC, partX, partY,
                     partWidth, partHeight, SRCCOPY);
}
