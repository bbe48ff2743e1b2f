/*
 * Draws a bitmap bar that stretches horizontally: one strip image, picked from the element state,
 * is cut at column 'left', its left and right parts are blitted at their own width at the bar's
 * two ends, and the one-pixel column at the cut is stretched between them. The bar is never
 * narrower than the bitmap and always as high as it.
 */
#include "skin/core/VxSkinImgHorzExtend.h"

#include "skin/core/VxPosition.h"
#include "skin/core/VxValueParsers.h"

#include <algorithm>

const char* CVxSkinImgHorzExtend::GetObjectClass() const
{
    return "imghorzex";
}

HRESULT CVxSkinImgHorzExtend::SetAttribute(const std::string& name, const std::string& value,
                                           bool loading)
{
    const HRESULT inherited = CVxImageSkin::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;
    if (name == "left") {
        m_left = ParseDecimal(value.c_str());
        return S_OK;
    }
    return E_FAIL;
}

int CVxSkinImgHorzExtend::ImageIndexForState(int state)
{
    // kVxWholeImage is passed through unchanged so callers can ask for the whole bitmap.
    if (state == kVxWholeImage)
        return kVxWholeImage;
    // The order sets priority: disabled beats pressed, which beats hover.
    if ((state & kVxStateDisabled) != 0)
        return 3;
    if ((state & kVxStatePressed) != 0)
        return 2;
    if ((state & kVxStateHover) != 0)
        return 1;
    return 0;
}

void CVxSkinImgHorzExtend::Draw(HDC dc, const RECT& rect, int state, const VxScale& /*scale*/)
{
    if (m_image.bitmap == nullptr)
        return;
    const int index = ImageIndexForState(state);
    const SIZE size = m_image.BitmapSize();
    // Widths from the table may be anything up to INT_MIN: the arithmetic
    // runs in 64 bits and saturates into the layout's coordinate range.
    const long long imageWidth = m_image.subwidth != 0 ? m_image.subwidth : size.cx;
    // A cut outside the image is held at its last column.
    const int left =
        static_cast<int>(std::max<long long>(0, std::min<long long>(m_left, imageWidth - 1)));
    // For example, an image 20 wide cut at 5 leaves a right part of 14 pixels.
    const int rightWidth = VxClampCoordinate(imageWidth - left - 1);

    RECT bar = rect;
    // The minimum width is the whole bitmap's width, not one strip image's.
    if (VxRectWidth(bar) < size.cx)
        bar.right = VxClampCoordinate(static_cast<long long>(bar.left) + size.cx);

    m_image.BlitPart(dc, bar.left, bar.top, left, size.cy, 0, 0, index);
    // The right part is anchored to the bar's right end, so it stays at its own width however wide
    // the bar is.
    m_image.BlitPart(dc, VxClampCoordinate(static_cast<long long>(bar.right) - rightWidth), bar.top,
                     rightWidth, size.cy, left + 1, 0, index);
    // The stretched column fills what the two ends leave: in a 100-wide bar with a 20-wide image
    // cut at 5 it starts at 5 and is 81 wide, and 5 + 81 + 14 = 100.
    m_image.StretchPart(
        dc, VxClampCoordinate(static_cast<long long>(bar.left) + left), bar.top,
        VxClampCoordinate(static_cast<long long>(VxRectWidth(bar)) - imageWidth + 1), size.cy, left,
        0, 1, size.cy, index);
}

SIZE CVxSkinImgHorzExtend::GetSkinSize() const
{
    // Only the height is fixed; a width of 0 leaves the bar free to take any width.
    return SIZE{0, m_image.BitmapSize().cy};
}
