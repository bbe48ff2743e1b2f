#include "skin/core/VxSkinImgHorzExtend.h"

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
    if (state == kVxWholeImage)
        return kVxWholeImage;
    if ((state & kVxStateDisabled) != 0)
        return 3;
    if ((state & kVxStatePressed) != 0)
        return 2;
    if ((state & kVxStateHover) != 0)
        return 1;
    return 0;
}

void CVxSkinImgHorzExtend::Draw(HDC dc, const RECT& rect, int state)
{
    if (m_image.bitmap == nullptr)
        return;
    const int index = ImageIndexForState(state);
    const SIZE size = m_image.BitmapSize();
    const int imageWidth = m_image.subwidth != 0 ? m_image.subwidth : size.cx;
    // A cut outside the image is held at its last column.
    const int left = std::max(0, std::min(m_left, imageWidth - 1));
    const int rightWidth = imageWidth - left - 1;

    RECT bar = rect;
    if (bar.right - bar.left < size.cx)
        bar.right = bar.left + size.cx;

    m_image.BlitPart(dc, bar.left, bar.top, left, size.cy, 0, 0, index);
    m_image.BlitPart(dc, bar.right - rightWidth, bar.top, rightWidth, size.cy, left + 1, 0, index);
    m_image.StretchPart(dc, bar.left + left, bar.top, bar.right - bar.left - imageWidth + 1,
                        size.cy, left, 0, 1, size.cy, index);
}

SIZE CVxSkinImgHorzExtend::GetSkinSize() const
{
    return SIZE{0, m_image.BitmapSize().cy};
}
